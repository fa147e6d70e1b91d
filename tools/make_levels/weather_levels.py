"""Challenge levels built on rain and explosives. Each keeps the usual 1- and
2-star hoops and hides the 3-star hoop where only its element leads, naming
the element so the validator can take it out and prove the hoop lost.

`m` is the make_levels module (rig and part builders), `d` demo_levels (the
builders of the newer elements)."""


def rain_level(m, d, hoop, wall=(16.0, 9.5), force=60):
    """A tall wall, its top just under the highest point a throw reaches
    there, and the 3-star hoop low behind it. Only the strongest lobs clear
    the wall, and on their own they come down well beyond the hoop (and a
    ragdoll that drops off the wall's top lands short of it); the rain,
    hanging from the wall's back face to past the hoop, presses the ragdoll
    down steeply into it. `force` is the rain's downward acceleration, m/s2."""
    at, height = wall
    thick = 0.6
    top = height + 3.0  # above every throw that clears the wall
    # The rain ends a little above the hoop: pressing a ragdoll that already
    # lies on the ground this hard would push it into the ground.
    bottom = hoop[0] + 1.5
    near = at + thick / 2
    far = hoop[1] + 1.5
    rain = d.rain("Rain", [0, top, (near + far) / 2], force=force, mode=1, length=top - bottom,
                  width=far - near, phases=[(True, 30.0)])
    rain["overrides"]["Drops:ParticleSystem"] = {"settings": drops(top - bottom, far - near)}
    rain["children"] = cloud_ends(far - near)
    return m.level(m.near_hoops() + [
        m.box("Wall", [0, height / 2, at], [1, height, thick], m.STONE),
        rain, m.hoop(3, [0, hoop[0], hoop[1]])], element="Rain", camera_distance=24)


def drops(length, width):
    """The rain's drops drawn over the whole zone: the template's drops fall
    about 8.5 m/s for a second from a disc 3 m across; these fall the zone's
    length from a disc as wide as the zone, as densely."""
    spread = width / 3.0
    life = length / 8.5
    rate = round(120 * spread * spread)
    return {"startLifetime": {"min": round(life * 0.95, 2), "max": round(life, 2)},
            "shapeRadius": round(width / 2, 2), "emissionRate": rate,
            "maxParticles": int(rate * life * 1.2) + 1}


def cloud_ends(width):
    """Two more puffs, like the template's cloud, at the ends of a zone wider
    than it, so the cloud spans all the rain falling from it."""
    end = width / 2 - 0.9
    return [{"name": "Cloud End %d" % i, "position": [0.3, 0.3, z], "scale": [1.2, 0.9, 1.7],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#9AA5B1",
                             "lit": False}]} for i, z in enumerate((-end, end))]


def charge(m, name, pos, speed, size=(1.0, 0.5, 2.4)):
    """An explosive drawn and shaped as a wide, flat charge. It kicks every
    body of the ragdoll by `speed` m/s (an impulse of the ragdoll's mass
    times the speed, shared by mass) at full strength whatever the distance
    (radius 0), from a centre far below, so the kick points nearly straight up
    wherever the ragdoll touches it: the blast adds a lift to the ragdoll's
    own forward speed."""
    return {"name": name, "layer": 10, "position": list(pos), "components": [
        {"type": "BoxCollider", "size": list(size)},
        {"type": "Explosive", "force": round(speed * m.RAGDOLL_MASS, 1), "forceMode": 2,
         "radius": 0, "upwardsModifier": 500, "particle": "ExplosionBurst"}], "children": [
        {"name": "Body", "scale": list(size), "components": [
            {"type": "MeshRenderer", "mesh": "box", "color": "#D7263D"}]},
        {"name": "Band", "scale": [size[0] * 1.02, size[1] * 0.2, size[2] * 1.02],
         "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#2B2D42"}]},
        {"name": "Fuse", "position": [0, size[1] / 2 + 0.2, 0], "scale": [0.08, 0.2, 0.08],
         "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#F4D35E"}]}]}


def explosive_level(m, hoop, at=14.0, speed=22.0, cliff=18.0, stand=1.0, width=2.4):
    """A charge on a stand, then the 3-star hoop high on the face of a cliff,
    above the reach of any throw: landing on the charge blows the ragdoll up
    against the cliff, and it slides down the face into the hoop. `hoop` is
    (height, z of the cliff's face), `width` the charge's length along the
    course (the narrower, the harder to land on)."""
    y, face = hoop
    thick = 1.0
    return m.level(m.near_hoops() + [
        m.box("Stand", [0, stand / 2, at], [1, stand, width], m.WOOD),
        charge(m, "Explosive", [0, stand + 0.25, at], speed, size=(1.0, 0.5, width)),
        m.box("Cliff", [0, cliff / 2, face + thick / 2], [1, cliff, thick], m.STONE),
        # The hoop's backboard (0.72 m behind its centre) against the face.
        m.hoop(3, [0, y, face - 0.76], pole=False)], element="Explosive", camera_distance=24)

