#pragma once

#include "SynthKit.h"

#include <vector>

// The five demo sounds, synthesised. Each returns its channels (one or two), already normalised
// and faded at both ends. Their peaks (0.26 to 0.8) leave the headroom the first room needs: its
// paths bring sounds as close as half a metre, where the distance law adds about 6 dB, and the
// five demos played together, at default gains, must stay below -1 dBFS.
namespace demo_sounds
{
/** A bee buzzing around: a wandering wing-beat tone through a nasal formant, 6 s, mono. */
std::vector<Channel> makeBee();
/** A rubber ball dropped on a hard floor, bouncing lower and faster until it rests, 5 s, mono. */
std::vector<Channel> makeBouncingBall();
/** A helicopter passing: rotor-blade slaps over engine rumble and turbine whine, 6 s, mono. */
std::vector<Channel> makeHelicopter();
/** Two waves rolling in and breaking on a beach, 8 s, stereo. */
std::vector<Channel> makeOceanWaves();
/** Metal wind chimes struck at random by the wind, 8 s, stereo. */
std::vector<Channel> makeWindChimes();
} // namespace demo_sounds
