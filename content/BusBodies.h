// The physical build of each catalog bus: size, mass, axles, wheels and
// springs. Tuned so every bus handles like a city bus (see the handling
// benchmark for the measured figures).
#pragma once

namespace content {

struct BusBody {
  float length;              // m, bumper to bumper
  float width;               // m
  float height;              // m, road to roof
  float mass;                // kg, laden with a few passengers
  float centreOfMassHeight;  // m above the road; low, the engine and tanks sit under the floor
  float frontAxle;           // m ahead of the body's centre
  float rearAxle;            // m ahead of the centre (negative: behind it)
  float rearAxle2;           // second rear axle, 0 when the bus has none
  float wheelRadius;         // m
  float springRate;          // N/m per wheel
  float damperRate;          // N·s/m per wheel
  float suspensionTravel;    // m
};

// The build of the bus with this catalog index (the first one for an unknown index).
const BusBody& BusBodyFor(int busIndex);

}  // namespace content
