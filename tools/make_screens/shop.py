"""The shop's screens for make_screens.py: the shop itself (tabs, the five
categories as scrolling rows of cards, the shared pop-ups and the store
purchase pop-ups), the bundle offer, and the main menu's shop and
remove-advertisements buttons. Every function takes `ui`, the make_screens
module, for its building blocks and palette."""

SHOP = "#UIShop"
PANEL_PATH = f"{SHOP}/Panel"
# In tab order; the bundles are category 3, which the bundle offer asks for.
CATEGORIES = [("Powerups", "Shop/Powerups"), ("Skins", "Shop/Skins"), ("Trails", "Shop/Trails"),
              ("Bundles", "Shop/Bundles"), ("Coins", "Shop/Coins")]
CARD = (300, 430)


# ---------------------------------------------------------------- main menu


def menu_fields(root):
    """The main menu controller's fields for the buttons below."""
    return {"shopNotif": f"{root}/Shop Button/Notif", "removeAdsButton": f"{root}/Remove Ads Button"}


def menu_buttons(ui, root):
    """The shop button with its badge (shown while the coins buy something)
    in the bottom-left corner, and the remove-advertisements button beside it."""
    shop = ui.button("Shop Button", ui.rt((0, 0), None, (40, 40), (300, 120), (0, 0)), ui.AMBER, "SHOP",
                     "icon_shop", 46, ui.on_click(root, "Open", "UIShop"), term="Menu/Shop")
    shop["children"].append(
        ui.obj("Notif", [ui.rt((1, 1), None, (-6, -6), (56, 56)), ui.image(ui.CORAL, 28, raycast=False)],
               [ui.label("Mark", "!", 40, ui.WHITE, True)], active=False))
    remove_ads = ui.button("Remove Ads Button", ui.rt((0, 0), None, (360, 50), (280, 100), (0, 0)), ui.PANEL,
                           "NO ADS", "icon_ad", 34, icon_size=52, term="Shop/RemoveAds")
    return [shop, remove_ads]


# ---------------------------------------------------------------- shop


def name_text(ui, size, width):
    """An item's name, shrunk to fit its card (German and long names)."""
    comps = ui.text("", size, ui.WHITE, True)
    comps[0].update({"overflow": 2, "minFontSize": 22})
    return ui.obj("Name", [ui.rt((0.5, 1), None, (0, -265), (width, 60))] + comps)


def card(ui, path, comps, children, width=CARD[0], height=CARD[1]):
    """A shop card: the object's own image is the frame the selection tints
    (white, yellow while selected); the dark card sits inside it."""
    return ui.obj("Template", [ui.rt((0, 1), None, (0, 0), (width, height), (0, 1)), ui.image(ui.WHITE, 30),
                               {"type": "Button"},
                               {"type": "LayoutElement", "preferredWidth": width,
                                "preferredHeight": height}] + comps, [
        ui.obj("Card", [ui.fill(6), ui.image(ui.PANEL_DARK, 26, raycast=False)]),
    ] + children)


def price_row(ui, name, y, amount="0", coin=True, active=True, color=None):
    kids = []
    if coin:
        kids.append(ui.icon("icon_coin", 44, (-62, 0), ui.GOLD))
        kids.append(ui.obj("Amount", [ui.rt((0.5, 0.5), None, (46, 0), (140, 60))] +
                           ui.text(amount, 40, ui.WHITE, True, 0)))
    else:
        kids.append(ui.obj("Amount", [ui.fill()] + ui.text(amount, 36, color or ui.WHITE, True)))
    return ui.obj(name, [ui.rt((0.5, 0), None, (0, y), (260, 64)), ui.image(ui.TRACK, 32, raycast=False)],
                  kids, active)


def state_label(ui, name, term, color, active=False, sprite=None):
    kids = [ui.obj("Label", [ui.fill()] + ui.text("", 32, color, True, 1, term))]
    if sprite:
        kids = [ui.icon(sprite, 40, (-92, 0), color)] + [
            ui.obj("Label", [ui.rt((0.5, 0.5), None, (22, 0), (200, 60))] + ui.text("", 32, color, True, 1, term))]
    return ui.obj(name, [ui.rt((0.5, 0), None, (0, 40), (260, 64)), ui.image(ui.TRACK, 32, raycast=False)],
                  kids, active)


def item_card(ui, group, kind):
    """A skin or trail card: icon, name, and one row per state."""
    t = f"{group}/Scroll/Content/Template"
    presenter = {"type": f"{kind}Presenter", "nameText": f"{t}/Name", "priceText": f"{t}/Price/Amount",
                 "iconImage": f"{t}/Icon"}
    if kind == "Skin":
        presenter["initializeMode"] = 0
    states = [(0, [f"{t}/Price"]), (1, [f"{t}/Owned"]), (2, [f"{t}/Equipped"]), (3, [f"{t}/Locked"])]
    entry = {"type": f"UI{kind}ShopItem", "button": t, "itemPresenter": t, "needCoinsTerm": "Shop/NeedCoins",
             "stateConfigs": [{"state": s, "objects": o} for s, o in states]}
    return card(ui, t, [entry, presenter], [
        ui.obj("Icon", [ui.rt((0.5, 1), None, (0, -125), (200, 200)), ui.image(ui.WHITE, raycast=False)]),
        name_text(ui, 38, 270),
        price_row(ui, "Price", 40),
        state_label(ui, "Owned", "Shop/Owned", ui.MUTED),
        state_label(ui, "Equipped", "Shop/Equipped", ui.GREEN, sprite="icon_check"),
        state_label(ui, "Locked", "Shop/Locked", ui.GOLD, sprite="icon_lock"),
    ])


def powerup_card(ui, group):
    t = f"{group}/Scroll/Content/Template"
    return card(ui, t, [
        {"type": "UIPowerupShopItem", "presenter": t, "button": t, "freeTerm": "Common/Free",
         "levelRequirementTerm": "Shop/NeedLevel", "cantAffordTerm": "Shop/NeedCoins",
         "highlightAnimation": "ShopHighlight"},
        {"type": "PowerupPresenter", "nameText": f"{t}/Name", "priceText": f"{t}/Price/Amount",
         "countText": f"{t}/Count/Amount", "iconImage": f"{t}/Icon"}], [
        ui.obj("Icon", [ui.rt((0.5, 1), None, (0, -125), (200, 200)), ui.image(ui.WHITE, raycast=False)]),
        name_text(ui, 38, 270),
        ui.obj("Count", [ui.rt((1, 1), None, (-30, -30), (70, 70)), ui.image(ui.AMBER, 35, raycast=False)], [
            ui.obj("Amount", [ui.fill()] + ui.text("0", 36, ui.NAVY, True))]),
        price_row(ui, "Price", 40),
    ])


def bundle_card(ui, group, kind, width):
    """A coin or bundle card; the price is the store's, a dash until the store is ready."""
    t = f"{group}/Scroll/Content/Template"
    return card(ui, t, [
        {"type": f"UI{kind}ShopItem", "presenter": t, "button": t},
        {"type": "BundlePresenter", "nameText": f"{t}/Name", "priceText": f"{t}/Price/Amount",
         "iconImage": f"{t}/Icon"}], [
        ui.obj("Icon", [ui.rt((0.5, 1), None, (0, -125), (200, 200)), ui.image(ui.WHITE, raycast=False)]),
        name_text(ui, 36, width - 30),
        price_row(ui, "Price", 40, "-", coin=False, color=ui.GREEN),
    ], width=width)


def category(ui, name, entry):
    """One category: a row of cards that scrolls sideways."""
    g = f"{PANEL_PATH}/{name}"
    return ui.obj(name, [ui.rt((0.5, 0), None, (0, 40), (1680, 520), (0.5, 0))], [
        ui.obj("Scroll", [ui.fill(), ui.image(ui.TRACK, 30),
                          {"type": "ScrollRect", "vertical": False, "content": f"{g}/Scroll/Content"}], [
            ui.obj("Content", [ui.rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
                               {"type": "HorizontalLayoutGroup",
                                "padding": {"left": 40, "right": 40, "top": 45, "bottom": 45},
                                "spacing": 28},
                               {"type": "ContentSizeFitter", "horizontalFit": 1}], [entry]),
        ]),
    ])


def tab(ui, i, name, term):
    x = (i - 2) * 320
    return ui.button(f"{name} Tab", ui.rt((0.5, 1), None, (x, -230), (300, 90)), ui.PANEL_DARK, name.upper(),
                     size=38, term=term)


def message_popup(ui, name, term=None, sprite=None):
    """A shade with a box: an icon, the message (the box's child "Message")
    and an OK button."""
    kids = []
    if sprite:
        kids.append(ui.icon(sprite, 110, (0, 120), ui.AMBER, name="Icon"))
    kids += [
        ui.obj("Message", [ui.rt((0.5, 0.5), None, (0, -10), (820, 150))] +
               ui.text("", 44, ui.WHITE, True, 1, term)),
        ui.button("OK Button", ui.rt((0.5, 0), None, (0, 80), (300, 100)), ui.TEAL, "OK", size=44,
                  term="Common/OK"),
    ]
    for k in kids:
        if k["name"] == "Message":
            k["components"][1]["wrap"] = True
    return ui.obj(name, [ui.fill(), ui.image([0.04, 0.07, 0.14, 0.8])], [
        ui.obj("Box", [ui.rt((0.5, 0.5), None, (0, 0), (900, 480)), ui.image(ui.PANEL, 40)], kids)],
        active=False)


def confirm_popup(ui):
    p = f"{SHOP}/Confirm Popup"
    return ui.obj("Confirm Popup", [ui.fill(), ui.image([0.04, 0.07, 0.14, 0.8]),
                                    {"type": "UIShopPopup", "confirmButton": f"{p}/Box/Yes Button",
                                     "cancelButton": f"{p}/Box/No Button"}], [
        ui.obj("Box", [ui.rt((0.5, 0.5), None, (0, 0), (900, 420)), ui.image(ui.PANEL, 40)], [
            ui.icon("icon_coin", 110, (0, 95), ui.GOLD),
            ui.obj("Message", [ui.rt((0.5, 0.5), None, (0, -30), (820, 90))] +
                   ui.text("", 46, ui.WHITE, True, 1, "Shop/ConfirmBuy")),
            ui.button("No Button", ui.rt((0.5, 0), None, (-170, 80), (280, 100)), ui.CORAL, "NO", size=44,
                      term="Common/No"),
            ui.button("Yes Button", ui.rt((0.5, 0), None, (170, 80), (280, 100)), ui.GREEN, "YES", size=44,
                      term="Common/Yes"),
        ])], active=False)


def powerup_popup(ui):
    p = f"{SHOP}/Powerup Popup"
    b = f"{p}/Box"
    return ui.obj("Powerup Popup", [ui.fill(), ui.image([0.04, 0.07, 0.14, 0.8]),
                                    {"type": "UIPowerupPopup", "addButton": f"{b}/Add Button",
                                     "removeButton": f"{b}/Remove Button", "confirmButton": f"{b}/OK Button",
                                     "cancelButton": f"{b}/Cancel Button", "powerupToBuyText": f"{b}/Count"}], [
        ui.obj("Box", [ui.rt((0.5, 0.5), None, (0, 0), (900, 480)), ui.image(ui.PANEL, 40)], [
            ui.obj("Title", [ui.rt((0.5, 1), None, (0, -70), (820, 90))] +
                   ui.text("", 52, ui.AMBER, True, 1, "Shop/HowMany")),
            ui.button("Remove Button", ui.rt((0.5, 0.5), None, (-200, 10), (120, 120)), ui.BLUE,
                      sprite="icon_minus", icon_size=64),
            ui.obj("Count", [ui.rt((0.5, 0.5), None, (0, 10), (200, 120))] + ui.text("1", 80, ui.WHITE, True)),
            ui.button("Add Button", ui.rt((0.5, 0.5), None, (200, 10), (120, 120)), ui.BLUE,
                      sprite="icon_plus", icon_size=64),
            ui.button("Cancel Button", ui.rt((0.5, 0), None, (-170, 70), (280, 100)), ui.CORAL, "NO", size=44,
                      term="Common/No"),
            ui.button("OK Button", ui.rt((0.5, 0), None, (170, 70), (280, 100)), ui.GREEN, "BUY", size=44,
                      term="Shop/Buy"),
        ])], active=False)


def bundle_popup(ui, name, title_term, slots, cancel=False, decoration=None):
    """A store pop-up: title, a row of item icon slots, the details (coins,
    with the coin icon as the details box's second child) and its buttons."""
    p = f"{SHOP}/Bundle Popups/{name}"
    b = f"{p}/Box"
    # The slots sit in a centred row: the shown ones stay centred whatever their number.
    slot_objects = [ui.obj(f"Slot {i + 1}", [ui.rt((0, 0.5), None, (0, 0), (170, 170)),
                                             ui.image(ui.WHITE, raycast=False),
                                             {"type": "LayoutElement", "preferredWidth": 170,
                                              "preferredHeight": 170}], active=False) for i in range(slots)]
    images = [ui.obj("Slots", [ui.rt((0.5, 0.5), None, (0, 60), (900, 180)),
                               {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4}],
                     slot_objects)]
    if decoration:
        images.append(ui.icon(decoration, 170, (0, 60), ui.GOLD, name="Decoration"))
    buttons = []
    if cancel:
        buttons.append(ui.button("Cancel Button", ui.rt((0.5, 0), None, (-170, 70), (280, 100)), ui.CORAL, "NO",
                                 size=44, term="Common/No"))
        buttons.append(ui.button("OK Button", ui.rt((0.5, 0), None, (170, 70), (280, 100)), ui.GREEN, "BUY",
                                 size=44, term="Shop/Buy"))
    else:
        buttons.append(ui.button("OK Button", ui.rt((0.5, 0), None, (0, 70), (300, 100)), ui.TEAL, "OK",
                                 size=44, term="Common/OK"))
    popup = {"popup": p, "detailsText": f"{b}/Details/Text", "confirmButton": f"{b}/OK Button",
             "images": [f"{b}/Slots/Slot {i + 1}" for i in range(slots)]}
    if cancel:
        popup["cancelButton"] = f"{b}/Cancel Button"
    details = ui.obj("Details", [ui.rt((0.5, 0.5), None, (0, -95), (360, 80)), ui.image(ui.TRACK, 40, raycast=False)], [
        ui.obj("Text", [ui.rt((0, 0), (1, 1), (-40, 0), (-120, 0))] + ui.text("", 44, ui.WHITE, True, 2)),
        ui.icon("icon_coin", 56, (-46, 0), ui.GOLD, (1, 0.5)),
    ])
    obj = ui.obj(name, [ui.fill(), ui.image([0.04, 0.07, 0.14, 0.8])], [
        ui.obj("Box", [ui.rt((0.5, 0.5), None, (0, 0), (1000, 620)), ui.image(ui.PANEL, 40)], [
            ui.obj("Title", [ui.rt((0.5, 1), None, (0, -65), (900, 90))] +
                   ui.text("", 56, ui.AMBER, True, 1, title_term)),
        ] + images + [details] + buttons)], active=False)
    return obj, popup


def bundle_popups(ui):
    coins, coins_f = bundle_popup(ui, "Coins Received", "Shop/Received", 0, decoration="icon_coin")
    items, items_f = bundle_popup(ui, "Item Received", "Shop/Received", 4)
    confirm, confirm_f = bundle_popup(ui, "Pack Confirm", "Shop/PackConfirm", 4, cancel=True)
    return ui.obj("Bundle Popups", [ui.fill(), {"type": "UIShopBundlePopup", "CoinsReceivedPopup": coins_f,
                                                "ItemReceivedPopup": items_f, "ConfirmPopup": confirm_f}],
                  [confirm, items, coins])


def shop(ui):
    p = PANEL_PATH
    groups = {
        "Powerups": category(ui, "Powerups", powerup_card(ui, f"{p}/Powerups")),
        "Skins": category(ui, "Skins", item_card(ui, f"{p}/Skins", "Skin")),
        "Trails": category(ui, "Trails", item_card(ui, f"{p}/Trails", "Trail")),
        "Coins": category(ui, "Coins", bundle_card(ui, f"{p}/Coins", "Coin", 300)),
        "Bundles": category(ui, "Bundles", bundle_card(ui, f"{p}/Bundles", "Bundle", 380)),
    }
    # The sub-shops sit on the panel, which is always active, so every
    # category is filled when the screen loads, shown or not.
    sub_shops = [{"type": f"UI{kind}Shop", "itemTemplate": f"{p}/{name}/Scroll/Content/Template"}
                 for kind, name in [("Powerup", "Powerups"), ("Skin", "Skins"), ("Trail", "Trails"),
                                    ("Coin", "Coins"), ("Bundle", "Bundles")]]
    controller = {
        "type": "UIShop", "categoryNameText": f"{p}/Caption",
        "categoriesData": [{"nameTerm": term, "button": f"{p}/{name} Tab", "objectGroup": f"{p}/{name}"}
                           for name, term in CATEGORIES],
        "popupText": f"{SHOP}/Message Popup/Box/Message", "popupCloseButton": f"{SHOP}/Message Popup/Box/OK Button",
        "confirmPopup": f"{SHOP}/Confirm Popup", "powerupPopup": f"{SHOP}/Powerup Popup",
        "lockedPopup": f"{SHOP}/Locked Popup", "lockedText": f"{SHOP}/Locked Popup/Box/Message",
        "lockedCloseButton": f"{SHOP}/Locked Popup/Box/OK Button",
        "shopButton": f"{p}/Title Button", "bgShop": f"{SHOP}/Background",
        "bgShopInMainMenu": f"{SHOP}/Menu Background", "removeAdsButton": f"{p}/Remove Ads Button"}
    return ui.screen("UIShop", controller, [
        ui.obj("Background", [ui.fill(), ui.image(ui.NAVY)], active=False),
        ui.obj("Menu Background", [ui.fill(), ui.image([0.08, 0.13, 0.24, 0.85])]),
        ui.obj("Panel", [ui.rt((0.5, 0.5), None, (0, 0), (1780, 1000)), ui.image(ui.PANEL, 40)] + sub_shops, [
            ui.obj("Title Button", [ui.rt((0, 1), None, (40, -30), (360, 100), (0, 1)), {"type": "Button"}], [
                ui.icon("icon_shop", 80, (40, 0), ui.AMBER, (0, 0.5)),
                ui.obj("Title", [ui.rt((0, 0), (1, 1), (50, 0), (-100, 0))] +
                       ui.text("SHOP", 72, ui.AMBER, True, 0, "Shop/Title"))]),
            ui.obj("Wallet", [ui.rt((1, 1), None, (-160, -40), (280, 90), (1, 1)), ui.image(ui.TRACK, 45),
                              {"type": "PlayerPresenter", "coinsText": f"{p}/Wallet/Amount"}], [
                ui.icon("icon_coin", 60, (45, 0), ui.GOLD, (0, 0.5)),
                ui.obj("Amount", [ui.rt((0, 0), (1, 1), (40, 0), (-100, 0))] + ui.text("0", 44, ui.WHITE, True)),
            ]),
            ui.button("Close Button", ui.rt((1, 1), None, (-30, -35), (100, 100), (1, 1)), ui.CORAL,
                      sprite="icon_close", icon_size=56, click=ui.on_click(SHOP, "Back")),
            ui.obj("Caption", [ui.rt((0.5, 1), None, (0, -345), (1400, 70))] + ui.text("", 48, ui.GOLD, True)),
        ] + [tab(ui, i, name, term) for i, (name, term) in enumerate(CATEGORIES)] + [groups[name] for name, _ in CATEGORIES] + [
            ui.button("Remove Ads Button", ui.rt((0.5, 1), None, (0, -85), (320, 90)), ui.BLUE, "NO ADS",
                      "icon_ad", 34, icon_size=52, term="Shop/RemoveAds"),
        ]),
        message_popup(ui, "Message Popup", sprite="icon_coin"),
        message_popup(ui, "Locked Popup", sprite="icon_lock"),
        powerup_popup(ui),
        confirm_popup(ui),
        bundle_popups(ui),
    ], backdrop=0)


# ---------------------------------------------------------------- bundle offer


def bundle_offer(ui):
    root = "#UIBundleOffer"
    b = f"{root}/Box"
    return ui.screen("UIBundleOffer", {"type": "UIBundleOffer", "bundleOfferAcceptButton": f"{b}/Shop Button",
                                       "bundleOfferCancelButton": f"{b}/Close Button"}, [
        ui.obj("Box", [ui.rt((0.5, 0.5), None, (0, 0), (1000, 640)), ui.image(ui.PANEL, 40),
                       {"type": "UIBundleAnimationEvent"}], [
            ui.obj("Title", [ui.rt((0.5, 1), None, (0, -70), (900, 100))] +
                   ui.text("", 64, ui.AMBER, True, 1, "Shop/OfferTitle")),
            ui.icon("icons/bundles/starter_skins", 190, (-120, 50), name="Skins"),
            ui.icon("icons/bundles/basic_trails", 190, (120, 50), name="Trails"),
            ui.obj("Message", [ui.rt((0.5, 0.5), None, (0, -110), (880, 80))] +
                   ui.text("", 40, ui.WHITE, False, 1, "Shop/OfferText")),
            ui.button("Close Button", ui.rt((0.5, 0), None, (-170, 80), (280, 100)), ui.CORAL, "LATER",
                      size=40, term="Shop/Later"),
            ui.button("Shop Button", ui.rt((0.5, 0), None, (170, 80), (280, 100)), ui.GREEN, "SHOP", "icon_shop",
                      40, icon_size=52, term="Menu/Shop"),
        ]),
    ])


def menu_screens(ui):
    """Screens that live with the main menu: the bundle offer answers the
    menu's request, so it must be loaded with it."""
    return [bundle_offer(ui)]


def shop_screens(ui):
    return [shop(ui)]
