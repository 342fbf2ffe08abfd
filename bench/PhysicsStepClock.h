#pragma once
// Splits a battle frame's processor time into the physics step and the rest: two engine systems stand
// around the physics system's fixed step (order 0), and the time between them is the step's. They stay
// in the engine for the process (an engine keeps its systems), idle unless a measurement arms them.
// Read on this thread's processor clock (autoplayer::ThreadCpuSeconds): on a shared machine the wall clock also holds the time a frame
// waited for a processor.

namespace benchsupport {

struct PhysicsStepClock {
    bool armed = false;
    double began = 0.0;
    double frameMs = 0.0;  // the physics steps' time in the frame being measured
};
PhysicsStepClock& ThePhysicsStepClock();
// Adds the two markers once.
void EnsurePhysicsStepMarks();

}  // namespace benchsupport
