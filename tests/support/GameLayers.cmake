# The game folders' dependency order, lowest first. A folder may include its
# own headers, the headers of the folders before it, and any folder's event
# headers (<Owner>Event.h beside <Owner>.h), which may themselves include only
# the standard library, game/core and other event headers. Files directly in
# game/ (the module's registration) may include everything. A new folder goes
# into this list where its includes put it.
set(HF_GAME_ORDER core player services audio level gameplay endless ui tutorial devtools replay)

# Includes that run against the order, each with the reason it must. The
# list only shrinks: a new wrong-way include fails the test, and an entry that
# no longer occurs is reported so it can be removed.
set(HF_GAME_LAYER_EXCEPTIONS)
