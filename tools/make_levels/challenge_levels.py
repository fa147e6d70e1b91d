"""Challenge levels from 11 on. Each block of five brings one course element
or a pairing of two, and within a block the 3-star hoop's winning area (the
share of drags that reach it, as `hoopfling validate-levels` measures it)
narrows from level to level. The 1- and 2-star hoops stay within a plain
throw; the 3-star hoop is out of reach without the block's element, which
each level names so that the validator can take it out and prove the hoop
lost.

`m` is the make_levels module (rig and part builders), `d` demo_levels (the
builders of the newer elements); the rain and explosive levels are built in
weather_levels, the spinner and puncher levels in strike_levels. The blocks
list their levels easiest first; rerun the validator after a change and keep
each block's areas falling."""
import strike_levels
import weather_levels


def wind_level(m, d, hoop, radius=3.5):
    """A gust zone past the near hoops lifts and carries the ragdoll on to a
    far, high hoop."""
    return m.level(m.near_hoops() + [
        d.wind("Wind", [0, 4.0, 15.0], angle=35, force=6, mode=1, radius=radius),
        m.hoop(3, [0, hoop[0], hoop[1]])], element="Wind", camera_distance=24)


def travelling_level(m, d, hoop, rise=2.5):
    """A barrel that rides up and down a post catches the ragdoll and fires
    it on: the height it fires from is the aim."""
    return m.level(m.near_hoops() + [
        *d.travelling_barrel("TravellingBarrel", [0, 1.6, 18.8], [[0, 0, 0], [0, rise, 0]]),
        m.hoop(3, [0, hoop[0], hoop[1]])],
        element=["TravellingBarrel", "TravellingBarrel Route"], camera_distance=26, length=80)


def pad_wind_level(m, d, hoop):
    """A pad throws the ragdoll into a gust that carries it up to the hoop."""
    return m.level(m.near_hoops() + [
        m.pad("Pad", [0, 0.1, 14.5], angle=55, speed=13),
        d.wind("Wind", [0, 6.0, 22.0], angle=45, force=5, mode=1, radius=3.0),
        m.hoop(3, [0, hoop[0], hoop[1]])], element=["Pad", "Wind"], camera_distance=24)


def portal_wind_level(m, d, hoop):
    """A wall blocks the way; the portal leads past it into a gust."""
    return m.level(m.near_hoops() + [
        m.box("Wall", [0, 6.0, 12.0], [1, 12, 0.8], m.STONE),
        m.portal("Portal", (6.0, 5.5), (16.0, 7.0)),
        d.wind("Wind", [0, 6.5, 20.0], angle=20, force=4, mode=1, radius=3.0),
        m.hoop(3, [0, hoop[0], hoop[1]])], element="Portal", camera_distance=22)


def challenge_levels(m, d, el):
    """The levels from 11 on, in play order; `el` is element_levels (the
    turning, moving and falling elements)."""
    W = lambda hoop, radius=3.5: wind_level(m, d, hoop, radius)
    T = lambda hoop, rise=2.5: travelling_level(m, d, hoop, rise)
    PW = lambda hoop: pad_wind_level(m, d, hoop)
    PO = lambda hoop: portal_wind_level(m, d, hoop)
    G = lambda hoop, at=15.0: el.gate_level(m, hoop, at=at)
    MP = lambda hoop: el.moving_pad_level(m, hoop)
    TB = lambda hoop: el.turning_barrel_level(m, d, hoop)
    TAP = lambda hoop, speed=-30: el.tap_barrel_level(m, hoop, speed)
    EX = lambda hoop, speed, width=2.4: weather_levels.explosive_level(m, hoop, speed=speed,
                                                                      width=width)
    RN = lambda hoop, force: weather_levels.rain_level(m, d, hoop, force=force)
    SP = lambda hoop, angle: strike_levels.spinner_level(m, d, hoop, angle)
    PU = lambda hoop: strike_levels.puncher_level(m, d, hoop)
    blocks = [
        # 11-15: wind.
        [W((6.2, 24.5), 4.0), W((6.0, 24.0)), W((6.0, 25.0)), W((5.5, 25.0)),
         W((6.4, 25.0), 4.0)],
        # 16-20: the travelling barrel.
        [T((4.8, 28.0)), T((5.0, 28.5)), T((4.6, 27.5)), T((5.0, 28.5), 3.0), T((5.2, 29.0))],
        # 21-25: parts that turn and move: a turning gate, a barrel that turns
        # while it holds the ragdoll, a pad on a moving platform, then a barrel
        # that fires on the player's tap.
        [G((2.5, 20.0)), G((3.0, 20.5)), TB((4.8, 26.0)), MP((5.0, 27.0)), TAP((6.0, 25.0))],
        # 26-30: explosives, then rain. A charge blows the ragdoll up a cliff to
        # a hoop high on its face (a higher hoop, then a narrower charge); then
        # a wall only the strongest lobs clear, and rain behind it that presses
        # the ragdoll down into the low hoop (then a lower, farther hoop under
        # a gentler rain).
        [EX((9.0, 23.0), 20), EX((11.0, 22.0), 22), EX((9.0, 22.0), 20, 1.6),
         RN((1.6, 19.5), 60), RN((1.2, 20.5), 50)],
        # 31-35: a barrel that sets a spinner turning as it catches the ragdoll,
        # the arm batting the barrel's shot up to a high hoop (a lower, farther
        # hoop and other starting angles of the arm narrow the way there).
        [SP((7.5, 25.7), 100.0), SP((7.5, 25.7), 102.5), SP((7.0, 26.3), 100.0),
         SP((7.5, 25.7), 97.5), SP((8.0, 25.0), 107.5)],
        # 36-40: everything again, each a little narrower than before, with a
        # puncher in place of the wind: a barrel shoots the ragdoll steeply up
        # and the fist it sets going punches it on from the top of the shot
        # to a far hoop. The tap-fired barrel comes last.
        [PO((4.9, 24.8)), T((4.2, 26.5)), PW((7.0, 27.0)), PU((5.0, 31.0)),
         TAP((7.0, 24.0), -25)],
    ]
    return [level for block in blocks for level in block]
