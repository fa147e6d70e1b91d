"""Challenge levels built on an element that strikes the ragdoll in flight: a
spinner, an arm turning about its hub, that bats the ragdoll on, or a
puncher, a fist that shoots out and punches it on. Each keeps
the usual 1- and 2-star hoops and puts the 3-star hoop where neither a throw
nor the parts around the element lead, naming the element so the validator
can take it out and prove the hoop lost.

A turning arm that ran from the moment the level loads would meet each throw
at another angle, so the blow, and with it the win, would hang on the moment
of the release. Here a barrel catches the ragdoll and sets the arm turning
as it does: the arm then always meets the shot the barrel fires at the same
angle, and the aim is getting into the barrel. A puncher punching on the
clock would hang on the moment of the release the same way, so its barrel
starts the fist's cycle with the catch.

`m` is the make_levels module (rig and part builders), `d` demo_levels (the
builders of the newer elements)."""


def spinner(d, name, pos, speed, angle, length):
    """A Spinner standing still at `angle` degrees until a barrel sets it
    turning `speed` degrees a second about the x axis (positive: its upper
    half sweeps forward); `length` stretches its arm (1: the template's
    3.2 m)."""
    return d.element("Spinner", name, pos, {":Rotator": {"rotationSpeed": speed}},
                     rot=[angle, 0, 0], scale=[1, 1, length])


def spinner_barrel(m, name, pos, spinner_name, force=12000, delay=0.6):
    """An automatic barrel that switches the spinner's rotator on when it
    catches the ragdoll (and never off again)."""
    b = m.barrel(name, pos, force=force, delay=delay)
    b["overrides"][":Barrel"].update({"rotator": "#" + spinner_name, "rotatorEnable": 2,
                                      "rotatorDisable": 0})
    return b


def spinner_level(m, d, hoop, angle, at=(2.4, 19.0), speed=300, length=1.6):
    """A barrel on a stand fires the ragdoll up and forward over a spinner
    whose hub stands just under the shot; the catch sets the arm turning, and
    `angle` is where it starts, so it decides where on its sweep the arm
    meets the shot. Its upper half, leaning forward and sweeping on as the
    shot rises past the hub, turns the ragdoll steeper and throws it on, to a
    hoop above where the barrel's shot alone comes down (and beyond any
    throw)."""
    return m.level(m.near_hoops() + [
        m.box("BarrelStand", [0, 0.3, 14.0], [1, 0.6, 1.0], m.WOOD),
        spinner_barrel(m, "Barrel", [0, 1.4, 14.0], "Spinner"),
        spinner(d, "Spinner", [0, at[0], at[1]], speed, angle, length),
        m.hoop(3, [0, hoop[0], hoop[1]])], element="Spinner", camera_distance=24)


def puncher(d, name, pos, reach, at, quick=0.3, hold=0.2, size=1.0):
    """A Puncher whose fist (its face `size` times the template's) shoots out
    by `reach` (world axes) `at` seconds into its cycle, taking `quick`
    seconds, stays out `hold` seconds and draws back; the cycle lasts a
    second longer, so the fist punches once per cycle."""
    duration = at + quick + hold + 1.0
    t = lambda s: s / duration
    keys = [[0, 0, 0, 0], [t(at), 0, 0, 0], [t(at + quick), 1, 0, 0],
            [t(at + quick + hold), 1, 0, 0], [t(at + quick + hold + 0.4), 0, 0, 0]]
    return d.element("Puncher", name, pos, {":Puncher": {
        "targetPosition": list(reach), "motionDuration": duration,
        "motionCurve": {"keys": keys}}}, scale=[size, size, 1])


def puncher_barrel(m, name, pos, puncher_name, force=12000, delay=0.6):
    """An automatic barrel that switches the puncher on when it catches the
    ragdoll (and never off again), so the punch keeps time with the catch."""
    b = m.barrel(name, pos, force=force, delay=delay)
    b["overrides"][":Barrel"].update({"puncher": "#" + puncher_name, "puncherEnable": 2})
    return b


def puncher_level(m, d, hoop, fist=(9.68, 17.8)):
    """A barrel on a stand, turned to fire steeply, shoots the ragdoll up to
    just in front of a big fist waiting level with the top of the shot; the
    catch starts the puncher's cycle, so the fist shoots forward as the
    ragdoll hangs at the top and punches it on, flat and fast, to a hoop far
    beyond where the barrel's shot alone comes down (and beyond any throw).
    The barrel holds the ragdoll 1.5 s before it fires; the fist's height
    decides where on the ragdoll it lands, and so where the punched shot
    comes down."""
    barrel = puncher_barrel(m, "Barrel", [0, 1.4, 16.0], "Puncher", delay=1.5)
    barrel["rotation"] = [-30, 0, 0]  # its muzzle 75 degrees up
    return m.level(m.near_hoops() + [
        m.box("BarrelStand", [0, 0.3, 16.0], [1, 0.6, 1.0], m.WOOD), barrel,
        puncher(d, "Puncher", [0, fist[0], fist[1]], (0, 0, 2.5), 2.5, size=3.0),
        m.hoop(3, [0, hoop[0], hoop[1]])], element="Puncher", camera_distance=24)
