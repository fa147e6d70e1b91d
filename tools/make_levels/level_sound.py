"""The sound rig every level scene carries: the level's sound effect player
(`SoundEffects`, a level channel and a character channel) and the score
player (`UISoundEffects`, a level channel and a voice channel), with the clips
tools/gen_audio synthesises at build time (and the voice lines espeak-ng
speaks), plus a voice line for each hoop by its star value."""

# SoundEffects field -> clip name (assets/audio/<name>.wav in the build tree).
EFFECT_CLIPS = {
    "launchSFX": "launch", "bounceSFX": "bounce", "balloonSFX": "balloon",
    "gloveSFX": "glove", "ringSFX": "ring", "ringlessSFX": "ringless", "sawSFX": "saw",
    "windSFX": "wind", "portalInSFX": "portal_in", "portalOutSFX": "portal_out",
    "popupSFX": "popup",
}
HIT_CLIPS = ["hit_0", "hit_1", "hit_2"]
# Indexed by a hoop's star index (0 = the 1-star hoop).
STAR_CLIPS = ["star_1", "star_2", "star_3"]
SCORE_CLIPS = ["score_1", "score_2", "score_3"]
VOICE_BY_STAR = [["vo_nice"], ["vo_great"], ["vo_perfect"]]


def sound_objects():
    """The two sound players of a level scene, each with its own sources."""
    effects = {"type": "SoundEffects", "_audioLevel": "#Sound Effects/Level",
               "_audioCharacter": "#Sound Effects/Character", "hitSFX": HIT_CLIPS}
    effects.update(EFFECT_CLIPS)
    source = lambda name: {"name": name, "components": [{"type": "AudioSource"}]}
    return [
        {"name": "Sound Effects", "components": [effects],
         "children": [source("Level"), source("Character")]},
        {"name": "UI Sound Effects", "components": [
            {"type": "UISoundEffects", "_audioLevel": "#UI Sound Effects/Level",
             "_audioVO": "#UI Sound Effects/Voice", "starSFX": STAR_CLIPS,
             "scoreSFX": SCORE_CLIPS}],
         "children": [source("Level"), source("Voice")]},
    ]


def add_sound(scene):
    """Adds the sound players to a level scene and gives each hoop the voice
    line of its star value. Nothing that a shot can touch changes."""
    for o in scene["objects"]:
        if o.get("template") == "Hoop":
            hoop = o.setdefault("overrides", {}).setdefault(":Hoop", {})
            hoop.setdefault("audioToPlay", VOICE_BY_STAR[hoop.get("star", 0)])
    scene["objects"] += sound_objects()
    return scene
