// "TestTrack": a test-drive ground with a long straight, a loop, road
// markers, a signalled crossing, a crash wall, a fuel station, a test car lapping the loop,
// the driving display and the selected bus. Scripts and tests drive here.
// "TestTrackBike" is the same ground with the motorbike in the bus's place.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameAssets;

// Where the bus stands when the track loads: right lane, facing +Z.
inline constexpr float kTrackSpawnX = 1.75f;
inline constexpr float kTrackWallZ = 130.0f;  // the crash wall's near face
inline constexpr float kTrackJunctionZ = 90.0f;  // centre of the signalled crossing

inline constexpr const char* kTestTrackScene = "TestTrack";
inline constexpr const char* kMotorBikeTrackScene = "TestTrackBike";

void RegisterTestTrack(engine::Engine& engine, GameAssets& assets);

}  // namespace content
