#!/usr/bin/env python3
"""Writes assets/sounds.json: the demo sounds as they stand, then every sound asset of the
game's sound table, each a small synthesised sound (the format is described at the top of
runtime/media/SoundLibrary.h).

Run from anywhere: python3 scripts/gen-sounds.py. The result is committed; the build does
not run this script.

Some ids play their asset louder than 1 (up to 2.5), so such an asset is made quieter here,
and the gain the game applies on top still stays within full scale.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sounds.json"

# The largest gain any id gives the asset (ids not listed play at 1 or below).
GAME_GAIN = {
    "WhistleSound": 1.2, "Whistle2Sound": 1.2, "JinariSound": 1.2,
    "ItemSound": 1.5, "WareSound": 1.5, "SuburiSound": 1.5, "Suburi3Sound": 1.5, "TodanaCloseSound": 1.5,
    "IncorrectSound": 1.5, "Coin2Sound": 1.5, "Coin3Sound": 1.5, "Coin4Sound": 1.5, "Coin5Sound": 1.5,
    "Coin6Sound": 1.5, "Bell2Sound": 1.5, "BasabasaSound": 1.5, "Gorira1Sound": 1.5, "SaruSound": 1.5,
    "StepSound": 1.5,
    "ReleaseSound": 2.0, "DriveSound": 2.0, "Open2Sound": 2.0, "BiriSound": 2.0, "ButtonSound": 2.0,
    "KusaSound": 2.0, "SlideDoorSound": 2.0,
    "StampSound": 2.5, "ReizoukoCloseSound": 2.5, "ReizoukoOpenSound": 2.5,
}
FULL_SCALE = 0.9
DEFAULT_LEVEL = 0.8


def env(attack, decay, sustain, release):
    return {"attack": attack, "decay": decay, "sustain": sustain, "release": release}


def vib(rate, depth):
    return {"rate": rate, "depth": depth}


def n(pitch, length, slide=None):
    note = {"note": pitch} if isinstance(pitch, str) else {"freq": pitch}
    note["length"] = length
    if slide is not None:
        note["slide"] = slide
    return note


def r(length):
    return {"rest": True, "length": length}


def tone(wave, pitch, length, slide=None, envelope=None, vibrato=None, volume=None):
    s = {"wave": wave, "pitch": pitch, "length": length}
    if slide is not None:
        s["slide"] = slide
    return finish(s, envelope, vibrato, volume, False)


def melody(wave, notes, envelope=None, vibrato=None, volume=None, loop=False):
    return finish({"wave": wave, "notes": notes}, envelope, vibrato, volume, loop)


def finish(s, envelope, vibrato, volume, loop):
    if envelope is not None:
        s["envelope"] = envelope
    if vibrato is not None:
        s["vibrato"] = vibrato
    if volume is not None:
        s["volume"] = volume
    if loop:
        s["loop"] = True
    return s


# Percussive shapes used again and again.
HIT = env(1, 60, 0.0, 20)
TAP = env(1, 30, 0.2, 20)
PLUCK = env(2, 120, 0.25, 60)
RING = env(2, 700, 0.0, 200)
SWELL = env(80, 150, 0.6, 150)


def effects():
    return {
        # Screens and buttons.
        "ClickSound": tone("square", "E6", 40, envelope=env(1, 20, 0.3, 15)),
        "SelectSound": melody("square", [n("C6", 50), n("G6", 70)], envelope=env(1, 25, 0.5, 20)),
        "StampSound": tone("noise", 420, 200, slide=110, envelope=env(1, 70, 0.2, 60)),
        "ItemSound": melody("triangle", [n("C6", 70), n("E6", 70), n("G6", 70), n("C7", 260)],
                            envelope=env(2, 60, 0.6, 120)),
        "CameraSound": melody("noise", [n(6500, 30), r(70), n(3800, 60)], envelope=HIT),
        "KasuriSound": tone("noise", 6000, 130, slide=2800, envelope=env(10, 60, 0.3, 50)),
        "ReleaseSound": melody("sine", [n("G5", 90), n("B5", 90), n("D6", 90), n("G6", 500)], envelope=RING,
                               vibrato=vib(6, 0.1)),
        "HiscoreSound": melody("square", [n("E5", 90), n("G5", 90), n("C6", 90), r(40), n("G5", 90), n("C6", 450)],
                               envelope=env(3, 80, 0.6, 100)),
        "EatSound": melody("noise", [n(1800, 70), r(80), n(2300, 70), r(80), n(1500, 90)], envelope=TAP),
        "ShineSound": melody("sine", [n("E7", 40), n("C7", 40), n("G7", 40), n("D7", 40), n("A7", 200)],
                             envelope=env(1, 30, 0.5, 120)),
        "BushSound": tone("noise", 3000, 350, envelope=env(40, 100, 0.5, 150), vibrato=vib(12, 3)),
        "Bush2Sound": melody("noise", [n(2500, 150), r(40), n(3600, 200)], envelope=env(30, 60, 0.5, 80)),
        "ToriSound": melody("sine", [n(2000, 60, 3500), r(40), n(2200, 60, 3800), r(60), n(2400, 80, 4100)],
                            envelope=env(3, 20, 0.8, 20)),
        "Shine3Sound": melody("sine", [n("C8", 40), n("G7", 40), n("E7", 40), n("C7", 240)],
                              envelope=env(1, 60, 0.4, 150), vibrato=vib(9, 0.2)),
        "UmbrellaSound": tone("noise", 800, 220, slide=3200, envelope=env(5, 150, 0.0, 40)),
        "KickSound": tone("sine", 180, 200, slide=50, envelope=env(1, 150, 0.0, 40)),
        "BubbleSound": melody("sine", [n(500, 50, 900), r(30), n(650, 50, 1100), r(30), n(800, 60, 1400)],
                              envelope=env(2, 30, 0.6, 20)),
        "BuyoSound": tone("sine", 250, 400, slide=150, envelope=env(5, 200, 0.5, 100), vibrato=vib(10, 2)),
        "SwitchSound": melody("noise", [n(5000, 15), r(35), n(2500, 20)], envelope=HIT),
        "RocketSound": tone("noise", 500, 1500, slide=6000, envelope=env(300, 400, 0.7, 400)),
        "WingSound": melody("noise", [n(900, 60), r(60), n(1100, 60), r(60), n(900, 80)],
                            envelope=env(10, 40, 0.3, 20)),
        # A hen's cluck: short bursts of noise whose pitch drops.
        "Niwatori1Sound": melody("noise", [n(1200, 70, 700), r(60), n(1300, 70, 800), r(60), n(1500, 150, 600)],
                                 envelope=env(2, 40, 0.5, 30)),
        "Niwatori2Sound": melody("saw", [n("D5", 150), n("F5", 150), n("A5", 150), n("D6", 700, "A5")],
                                 envelope=env(5, 100, 0.7, 150), vibrato=vib(7, 0.4), volume=0.6),
        "WaterSound": tone("sine", 400, 70, slide=1400, envelope=env(1, 40, 0.4, 20)),
        "Water2Sound": tone("noise", 2000, 420, slide=500, envelope=env(2, 100, 0.4, 200)),
        "Water3Sound": melody("sine", [n(900, 40, 2000), r(90), n(700, 40, 1800), r(120), n(1100, 40, 2400)],
                              envelope=env(1, 25, 0.3, 15)),
        "Water4Sound": tone("noise", 1200, 1200, envelope=env(80, 300, 0.7, 300), vibrato=vib(6, 2)),
        "Water5Sound": tone("noise", 900, 700, slide=300, envelope=env(3, 250, 0.3, 300)),
        "Water6Sound": melody("sine", [n(300, 70, 600), n(350, 70, 700), r(40), n(280, 70, 560), n(400, 80, 800)],
                              envelope=env(2, 40, 0.5, 20)),
        "BokeSound": tone("sine", 1500, 500, slide=300, envelope=env(5, 100, 0.8, 80), vibrato=vib(6, 0.5)),
        "BellSound": tone("sine", "A5", 1000, envelope=env(1, 900, 0.0, 100), vibrato=vib(5, 0.05)),
        "CrowSound": melody("saw", [n(600, 300, 450), r(150), n(600, 350, 430)], envelope=env(10, 150, 0.6, 80),
                            vibrato=vib(8, 0.3), volume=0.6),
        # Cicadas: a "miin" song, a long buzz, the evening "kana kana" and a "tsuku tsuku" call.
        "Semi1Sound": melody("noise", [n(7000, 400), n(5500, 200), n(7000, 400), n(5500, 200)],
                             envelope=env(40, 100, 0.8, 60), vibrato=vib(30, 2)),
        "Semi2Sound": tone("noise", 4500, 2000, envelope=env(200, 0, 1, 300), vibrato=vib(40, 1)),
        "Semi3Sound": melody("triangle", [n(4400 - 30 * i, 100) for i in range(12)],
                             envelope=env(5, 60, 0.4, 30), vibrato=vib(25, 0.5), volume=0.5),
        "Semi4Sound": melody("saw", [n(3200, 80), n(2800, 80), n(3200, 80), n(2800, 80), n(3600, 300, 3000)],
                             envelope=env(5, 40, 0.6, 40), volume=0.4),
        "MusubiSound": melody("triangle", [n(1200, 120, 2000), n(2000, 80, 1600)], envelope=env(3, 60, 0.6, 40)),
        "WareSound": melody("noise", [n(3000, 20), r(15), n(3000, 60), n(1500, 100)], envelope=HIT, volume=0.55),
        "SuburiSound": tone("noise", 1500, 250, slide=4500, envelope=env(80, 100, 0.3, 60), volume=0.55),
        "Suburi3Sound": tone("noise", 800, 350, slide=3000, envelope=env(120, 120, 0.5, 100), volume=0.55),
        "KokeSound": melody("triangle", [n(600, 200, 200), r(50), n(150, 100, 90)], envelope=env(2, 80, 0.5, 40)),
        "KuwagataSound": melody("noise", [n(2500, 30), r(70), n(2700, 30), r(70), n(2300, 60)], envelope=HIT),
        "MogoriSound": melody("triangle", [n(140, 120, 180), r(40), n(130, 120, 170), r(40), n(150, 160, 110)],
                              envelope=env(10, 60, 0.6, 40), vibrato=vib(8, 1)),
        "SandSound": melody("noise", [n(1800, 120), r(30), n(1600, 120), r(30), n(2000, 160)],
                            envelope=env(20, 60, 0.4, 40)),
        "ZukkokeSound": melody("square", [n("G5", 60), n("F5", 60), n("E5", 60), n("D5", 60), n("C4", 300, "C3")],
                               envelope=env(2, 40, 0.6, 80), volume=0.5),
        "ThrowSound": tone("noise", 2000, 200, slide=800, envelope=env(40, 80, 0.3, 40)),
        "SuberiSound": tone("sine", 400, 300, slide=1800, envelope=env(5, 0, 1, 60)),
        "TodanaCloseSound": melody("triangle", [n(220, 180, 180), r(30), n(110, 150, 60)], envelope=PLUCK,
                                   volume=0.6),
        "TodanaOpenSound": melody("saw", [n(200, 350, 260), r(40), n(120, 80)], envelope=env(20, 100, 0.6, 40),
                                  vibrato=vib(15, 0.7), volume=0.5),
        "AseriSound": melody("square", [n(880 if i % 2 == 0 else 1100, 60) for i in range(8)],
                             envelope=env(1, 20, 0.7, 10), volume=0.45),
        "KusaiSound": tone("saw", 90, 700, slide=70, envelope=env(20, 200, 0.6, 150), vibrato=vib(9, 1.5),
                           volume=0.6),
        "PuyonSound": melody("sine", [n(300, 150, 800), n(800, 150, 400)], envelope=env(3, 80, 0.6, 60),
                             vibrato=vib(12, 1)),
        "Shine2Sound": tone("triangle", "C6", 400, slide="C8", envelope=env(2, 150, 0.4, 150), vibrato=vib(10, 0.3)),
        # The first 300 ms stand before the engine catches; the id starts after them.
        "DriveSound": melody("saw", [r(300), n(80, 600, 160), n(160, 900, 140)], envelope=env(30, 200, 0.7, 200),
                             vibrato=vib(25, 0.5), volume=0.4),
        "GunyaSound": tone("saw", 300, 350, slide=150, envelope=env(10, 100, 0.6, 80), vibrato=vib(5, 3),
                           volume=0.6),
        "ToiletSound": tone("noise", 2500, 1800, slide=600, envelope=env(100, 800, 0.5, 600), vibrato=vib(5, 2)),
        "KnockSound": melody("triangle", [n(220, 60, 150), r(120), n(220, 60, 150)], envelope=HIT),
        "KachiSound": tone("noise", 8000, 25, envelope=env(0, 15, 0.2, 8)),
        "IncorrectSound": melody("square", [n("A2", 250), r(50), n("A2", 450)], envelope=env(5, 0, 1, 60),
                                 vibrato=vib(20, 0.3), volume=0.35),
        "CorrectSound": melody("sine", [n("E6", 150), n("C6", 500)], envelope=env(2, 300, 0.4, 150)),
        "DonSound": tone("sine", 110, 400, slide=50, envelope=env(1, 300, 0.0, 80)),
        "Don2Sound": melody("triangle", [n(90, 150, 50), n(90, 400, 45)], envelope=env(1, 120, 0.2, 100)),
        "Don3Sound": tone("noise", 300, 500, slide=80, envelope=env(1, 250, 0.2, 150)),
        "KanseiSound": tone("noise", 1500, 1800, envelope=env(400, 600, 0.6, 600), vibrato=vib(4, 3)),
        "OpenSound": melody("triangle", [n("C5", 150), n("G5", 200)], envelope=env(3, 80, 0.6, 80)),
        "Open2Sound": melody("noise", [n(1500, 40), r(40), n(600, 300, 900)], envelope=env(2, 80, 0.5, 80),
                             volume=0.45),
        "Open3Sound": melody("sine", [n("G4", 50), n("C5", 50), n("E5", 50), n("G5", 50), n("C6", 300)],
                             envelope=env(2, 40, 0.7, 150), vibrato=vib(7, 0.15)),
        "BiriSound": tone("square", 60, 600, envelope=env(5, 0, 1, 60), vibrato=vib(50, 5), volume=0.4),
        "FushigiSound": melody("sine", [n("E5", 300), n("C5", 300), n("G#4", 300), n("E4", 600)],
                               envelope=env(40, 150, 0.6, 200), vibrato=vib(5, 0.3)),
        "KyuinSound": tone("saw", 400, 350, slide=3000, envelope=env(10, 100, 0.7, 60), volume=0.5),
        "FusumaOpenSound": tone("noise", 2200, 500, slide=1800, envelope=env(60, 200, 0.5, 150)),
        "FusumaCloseSound": melody("noise", [n(2000, 400, 1600), n(500, 60)], envelope=env(50, 150, 0.5, 40)),
        "HorrorSound": tone("saw", "C3", 1500, slide="B2", envelope=env(30, 400, 0.6, 500), vibrato=vib(6, 0.8),
                            volume=0.6),
        # Coins: one each, and a handful.
        "CoinSound": melody("square", [n("B5", 60), n("E6", 300)], envelope=env(1, 150, 0.4, 100), volume=0.5),
        "Coin2Sound": melody("triangle", [n("B5", 60), n("E6", 300)], envelope=env(1, 150, 0.4, 100), volume=0.55),
        "Coin3Sound": melody("sine", [n("A6", 50), n("E7", 250)], envelope=env(1, 120, 0.3, 100), volume=0.55),
        "Coin4Sound": melody("square", [n("C6", 50), n("F6", 280)], envelope=env(1, 120, 0.4, 80), volume=0.4),
        "Coin5Sound": melody("triangle", [n("E7", 40), r(30), n("C7", 40), r(40), n("G7", 40), r(30), n("D7", 120)],
                             envelope=env(1, 30, 0.3, 60), volume=0.55),
        "Coin6Sound": melody("sine", [n("G6", 60), r(60), n("E6", 60), r(80), n("C6", 200)],
                             envelope=env(1, 50, 0.3, 80), volume=0.55),
        "Bell2Sound": tone("triangle", "E6", 800, envelope=RING, vibrato=vib(6, 0.05), volume=0.55),
        "Bell3Sound": melody("sine", [n("C6", 300), n("C6", 600)], envelope=env(1, 250, 0.1, 200)),
        # A temple bell: low, long and slowly beating.
        "Bell4Sound": tone("sine", "E3", 2000, envelope=env(2, 1800, 0.0, 200), vibrato=vib(4, 0.1)),
        "MetalSound": tone("triangle", 1200, 600, envelope=env(1, 500, 0.0, 100), vibrato=vib(11, 0.1)),
        "Metal2Sound": tone("square", 800, 400, envelope=env(1, 300, 0.0, 100), volume=0.5),
        "Metal3Sound": melody("triangle", [n(1500, 150), n(1100, 300)], envelope=env(1, 120, 0.1, 100)),
        "Metal4Sound": tone("saw", 450, 800, envelope=env(1, 600, 0.0, 200), vibrato=vib(8, 0.2), volume=0.5),
        "Metal5Sound": tone("sine", 2100, 1000, envelope=env(1, 800, 0.0, 200), vibrato=vib(3, 0.1)),
        "Metal6Sound": melody("noise", [n(7000, 30), r(40), n(7000, 30), r(40), n(6000, 60)], envelope=HIT),
        "DownSound": tone("square", 800, 600, slide=100, envelope=env(2, 0, 1, 80), volume=0.45),
        "ChimeSound": melody("sine", [n("E5", 500), n("C5", 800)], envelope=env(2, 450, 0.2, 300)),
        "JumpSound": tone("square", 300, 150, slide=900, envelope=env(1, 60, 0.6, 40), volume=0.5),
        "PonSound": tone("sine", 700, 80, slide=500, envelope=env(1, 60, 0.0, 15)),
        "DoorOpenSound": tone("saw", 150, 900, slide=300, envelope=env(50, 300, 0.6, 200), vibrato=vib(11, 0.6),
                              volume=0.5),
        "DogSound": melody("saw", [n(500, 120, 300), r(100), n(520, 150, 280)], envelope=env(3, 60, 0.5, 40),
                           volume=0.6),
        "Dog2Sound": tone("sine", 1200, 400, slide=700, envelope=env(10, 150, 0.6, 100), vibrato=vib(9, 0.8)),
        "CatSound": melody("saw", [n(500, 200, 900), n(900, 400, 450)], envelope=env(20, 150, 0.6, 150),
                           vibrato=vib(5, 0.4), volume=0.55),
        "MouseSound": melody("sine", [n(3000, 50, 3600), r(30), n(3100, 50, 3700), r(30), n(3200, 60, 3800)],
                             envelope=env(2, 20, 0.7, 15)),
        "CrashSound": tone("noise", 3000, 900, slide=500, envelope=env(1, 400, 0.3, 300)),
        "Crash2Sound": melody("noise", [n(2500, 400), n(4000, 60), r(80), n(3000, 60), r(100), n(3500, 60)],
                              envelope=env(1, 150, 0.3, 40)),
        "NunoSound": tone("noise", 2500, 300, slide=3500, envelope=env(100, 150, 0.4, 50)),
        "PutSound": tone("triangle", 200, 90, slide=140, envelope=env(1, 60, 0.1, 20)),
        "FallSound": tone("sine", 2000, 1200, slide=400, envelope=env(20, 0, 1, 100)),
        "GunSound": tone("noise", 5000, 300, slide=400, envelope=env(0, 120, 0.1, 150)),
        "MoveSound": tone("triangle", 400, 120, slide=700, envelope=env(5, 50, 0.6, 40)),
        "Move2Sound": melody("square", [n("E5", 40), n("A5", 40)], envelope=env(1, 20, 0.6, 15), volume=0.45),
        "CloseSound": tone("triangle", 160, 200, slide=70, envelope=env(1, 150, 0.0, 40)),
        "BasabasaSound": melody("noise", [n(600, 100), r(40), n(650, 100), r(40), n(580, 100), r(40), n(620, 100)],
                                envelope=env(15, 50, 0.4, 30), volume=0.55),
        "ButtonSound": tone("triangle", "G5", 60, slide="C6", envelope=env(1, 30, 0.4, 20), volume=0.45),
        "BoyonSound": tone("triangle", 150, 400, slide=600, envelope=env(3, 150, 0.6, 100), vibrato=vib(14, 1.5)),
        "Warp1Sound": tone("sine", 200, 700, slide=2000, envelope=env(50, 0, 1, 150), vibrato=vib(12, 2)),
        "Warp2Sound": tone("triangle", 2000, 700, slide=200, envelope=env(50, 0, 1, 150), vibrato=vib(16, 2)),
        "ValveSound": melody("saw", [n(500, 120, 560), r(40), n(520, 120, 580), r(40), n(540, 160, 600)],
                             envelope=env(10, 50, 0.6, 40), volume=0.45),
        "KusaSound": tone("noise", 5000, 250, slide=2000, envelope=env(30, 100, 0.4, 80), volume=0.45),
        "GikoSound": melody("saw", [n(120, 300, 180), n(180, 300, 120)], envelope=env(30, 100, 0.7, 80),
                            vibrato=vib(20, 1), volume=0.5),
        "GrapSound": tone("noise", 1800, 90, slide=900, envelope=env(1, 60, 0.2, 20)),
        "Gorira1Sound": melody("triangle", [n(90, 80, 70) if i % 2 == 0 else r(40) for i in range(11)],
                               envelope=env(1, 60, 0.2, 15), volume=0.6),
        "SaruSound": melody("square", [n(800, 100, 1600), r(50), n(900, 100, 1800), r(50), n(1000, 150, 2000)],
                            envelope=env(3, 50, 0.6, 30), volume=0.4),
        "StepSound": tone("noise", 700, 90, slide=300, envelope=env(1, 50, 0.2, 30), volume=0.55),
        "JungleSound": melody("sine", [n(700, 200, 1400), n(1400, 150, 900), n(600, 300, 1500)],
                              envelope=env(10, 80, 0.7, 80), vibrato=vib(7, 0.5)),
        "SteamSound": tone("noise", 10000, 900, envelope=env(20, 300, 0.6, 300)),
        # The first 400 ms are the hand on the door; the id starts after them.
        "SlideDoorSound": melody("noise", [r(400), n(1600, 600, 1200), n(300, 80)], envelope=env(40, 200, 0.5, 40),
                                 volume=0.45),
        "WhistleSound": tone("sine", 2800, 500, envelope=env(10, 0, 1, 60), vibrato=vib(30, 0.6), volume=0.7),
        "Whistle2Sound": melody("sine", [n(2900, 250), r(80), n(2900, 700)], envelope=env(10, 0, 1, 60),
                                vibrato=vib(28, 0.8), volume=0.7),
        "JanSound": melody("saw", [n("C4", 30), n("E4", 30), n("G4", 30), n("C5", 400)],
                           envelope=env(2, 200, 0.5, 150), volume=0.6),
        "QuestionSound": melody("triangle", [n("G5", 120, "D6"), r(40), n("D6", 200, "A6")],
                                envelope=env(3, 60, 0.7, 60)),
        "ClearSound": melody("square", [n("C5", 120), n("E5", 120), n("G5", 120), n("C6", 240), r(60),
                                        n("A5", 120), n("B5", 120), n("C6", 600)],
                             envelope=env(3, 100, 0.6, 150), volume=0.5),
        "SleepSound": melody("noise", [n(250, 900, 450), r(200), n(500, 900, 250)], envelope=env(300, 200, 0.6, 300),
                             volume=0.6),
        # The fridge sounds begin with 300 ms of room that the ids skip.
        "ReizoukoCloseSound": melody("noise", [r(300), n(700, 300), n(200, 100)], envelope=env(20, 150, 0.4, 50),
                                     volume=0.35),
        "ReizoukoOpenSound": melody("noise", [r(300), n(1200, 40), n(400, 500)], envelope=env(2, 200, 0.4, 150),
                                    volume=0.35),
        # Three gulps after 400 ms that the id skips.
        "DrinkSound": melody("sine", [r(400), n(200, 120, 320), r(150), n(210, 120, 330), r(150), n(190, 140, 310)],
                             envelope=env(5, 60, 0.6, 30)),
        "FukidashiSound": tone("sine", 400, 80, slide=1200, envelope=env(1, 40, 0.5, 20)),
        "KeihouSound": melody("square", [n(700, 500, 1100), n(1100, 500, 700), n(700, 500, 1100), n(1100, 500, 700)],
                              envelope=env(10, 0, 1, 60), volume=0.4),
        "ScanSound": melody("sine", [n(1000, 400, 3000), n(3000, 400, 1000)], envelope=env(20, 0, 1, 40),
                            vibrato=vib(20, 0.2), volume=0.6),
        "GlassBreakSound": melody("noise", [n(8000, 250), n(12000, 30), r(50), n(10000, 30), r(70), n(11000, 40)],
                                  envelope=env(0, 100, 0.3, 30)),
        "GlassBreak2Sound": melody("triangle", [n(3500, 40), n(4200, 40), r(30), n(3800, 40), n(5000, 60), r(50),
                                                n(4500, 80)], envelope=env(1, 30, 0.2, 40), volume=0.6),
    }


def loops():
    # Each loop fits end to start. Where an id skips an offset, a note of a melody starts at
    # the offset, so the seam from the end back to the offset is an ordinary note change; the
    # held noises (rain, rumble, sizzle) have no phase to meet.
    heri = [n(420, 100, 300) for _ in range(30)]
    mecha = [n(110 if i % 4 != 2 else 165, 100) for i in range(24)]
    fire = [n(700, 230), n(5000, 20), n(800, 250),  # the 500 ms that SELOOP_Fire skips
            n(650, 180), n(7000, 15), n(750, 300), n(6000, 20), n(700, 485),
            n(820, 260), n(5500, 25), n(680, 415), n(6500, 15), n(760, 285)]
    jingle = [r(200),
              n("E5", 200), n("E5", 200), n("E5", 400), n("E5", 200), n("E5", 200), n("E5", 400),
              n("E5", 200), n("G5", 200), n("C5", 300), n("D5", 100), n("E5", 800),
              n("F5", 200), n("F5", 200), n("F5", 300), n("F5", 100), n("F5", 200), n("E5", 200), n("E5", 200),
              n("E5", 100), n("E5", 100), n("G5", 200), n("G5", 200), n("F5", 200), n("D5", 200), n("C5", 800)]
    phone = [n(1100, 1000), r(400), n(1100, 1000), r(2000)]
    yose = [n(95, 300, 70), r(100), n(95, 300, 70), r(100), n(130, 150, 100), n(130, 150, 100), n(95, 400, 70),
            r(200), n(130, 150, 100), n(130, 150, 100), n(130, 150, 100), n(95, 250, 70)]
    return {
        "RainSound": tone("noise", 6000, 3000, volume=0.45) | {"loop": True},
        "Mecha1Sound": melody("square", mecha, envelope=env(2, 50, 0.3, 20), volume=0.5, loop=True),
        "JinariSound": tone("noise", 80, 2500, vibrato=vib(2, 3), volume=0.7) | {"loop": True},
        "JinglebellSound": melody("triangle", jingle, envelope=env(3, 120, 0.5, 60), volume=0.6, loop=True),
        "KurodenwaSound": melody("square", phone, envelope=env(5, 0, 1, 30), vibrato=vib(20, 1), volume=0.35,
                                 loop=True),
        "YakinikuSound": tone("noise", 12000, 2000, vibrato=vib(9, 4), volume=0.5) | {"loop": True},
        "FireSound": melody("noise", fire, envelope=env(5, 0, 1, 5), volume=0.6, loop=True),
        "YosedaikoSound": melody("triangle", yose, envelope=env(1, 200, 0.1, 40), volume=0.7, loop=True),
        "HeriSound": melody("noise", heri, envelope=env(2, 40, 0.2, 20), volume=0.6, loop=True),
    }


def beats(ms_per_beat, score):
    """A score of (pitch or None for a rest, beats) into notes."""
    return [r(int(b * ms_per_beat)) if p is None else n(p, int(b * ms_per_beat)) for p, b in score]


def tunes():
    # The title: bright, in C, 8 bars at about 133 beats a minute. The 30 ms rest in front is
    # what BGM_Main1 skips.
    title = [
        ("C5", 1), ("E5", .5), ("G5", .5), ("C6", 1), ("G5", 1),
        ("A5", 1), ("G5", .5), ("E5", .5), ("F5", 1), ("D5", 1),
        ("E5", .5), ("F5", .5), ("G5", 1), ("E5", 1), ("C5", 1),
        ("D5", 1), ("E5", .5), ("D5", .5), ("G4", 2),
        ("C5", 1), ("E5", .5), ("G5", .5), ("C6", 1), ("D6", 1),
        ("E6", 1), ("D6", .5), ("C6", .5), ("A5", 1), ("F5", 1),
        ("G5", 1), ("A5", .5), ("G5", .5), ("F5", 1), ("D5", 1),
        ("C5", 2), ("G4", 1), (None, 1),
    ]
    # The bonus run: bouncy, in G, short notes with gaps, 8 bars at 150 beats a minute. The
    # 85 ms rest in front is what BGM_Main2 skips.
    run = [
        ("G4", .5), (None, .5), ("B4", .5), ("D5", .5), ("G5", .5), (None, .5), ("D5", .5), ("B4", .5),
        ("C5", .5), (None, .5), ("E5", .5), ("G5", .5), ("C6", 1), ("B5", .5), ("A5", .5),
        ("G5", .5), (None, .5), ("D5", .5), (None, .5), ("B4", .5), ("D5", .5), ("G5", .5), ("A5", .5),
        ("B5", 1), ("A5", .5), ("G5", .5), ("F#5", .5), ("G5", .5), ("A5", 1),
        ("G4", .5), (None, .5), ("B4", .5), ("D5", .5), ("G5", .5), (None, .5), ("B5", .5), ("A5", .5),
        ("G5", .5), ("E5", .5), ("C5", .5), ("E5", .5), ("G5", 1), ("E5", 1),
        ("D5", .5), ("F#5", .5), ("A5", .5), ("D6", .5), ("C6", .5), ("A5", .5), ("F#5", .5), ("D5", .5),
        ("G5", 1), ("D5", .5), ("B4", .5), ("G4", 1), (None, 1),
    ]
    return {
        "Main1Sound": melody("square", [r(30)] + beats(450, title), envelope=env(5, 120, 0.6, 40), volume=0.3,
                             loop=True),
        "Main2Sound": melody("triangle", [r(85)] + beats(400, run), envelope=env(3, 90, 0.25, 30), volume=0.6,
                             loop=True),
    }


def quieten(name, sound):
    gain = GAME_GAIN.get(name, 1.0)
    limit = round(FULL_SCALE / gain, 2)
    sound.setdefault("volume", DEFAULT_LEVEL)
    sound["volume"] = min(sound["volume"], limit)
    return sound


def canonical(sound):
    return json.dumps(sound, sort_keys=True)


def main():
    current = json.loads(OUT.read_text(encoding="utf-8"))["sounds"]
    sounds = {name: s for name, s in current.items() if name.startswith("demo_")}
    for table in (effects(), loops(), tunes()):
        for name, sound in table.items():
            sounds[name] = quieten(name, sound)
    seen = {}
    for name, sound in sounds.items():
        form = canonical(sound)
        if form in seen:
            raise SystemExit(f"{name} is the same sound as {seen[form]}")
        seen[form] = name
    lines = [f'    {json.dumps(name)}: {json.dumps(sound, ensure_ascii=False)}' for name, sound in sounds.items()]
    OUT.write_text('{\n  "sounds": {\n' + ",\n".join(lines) + "\n  }\n}\n", encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {len(sounds)} sounds")


if __name__ == "__main__":
    main()
