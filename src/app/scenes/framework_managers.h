#pragma once
// The framework's managers object ("OrvexManagers"): the main-thread dispatcher and the advert
// facade, kept for the whole run. Created once before the first scene; a start-up scene that
// builds its own managers makes this do nothing.

void EnsureFrameworkManagers();
