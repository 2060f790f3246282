#pragma once
// The framework's managers object ("OrvexManagers", kept across scenes) with the main-thread
// dispatcher and the analytics facade. Every scene that can be opened first calls this before it
// builds anything else, so the facade starts before the scene's screens report themselves; a
// manager that exists already is kept.

void EnsureFrameworkManagers();
