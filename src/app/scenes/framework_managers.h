#pragma once
// The framework's managers object ("OrvexManagers", kept across scenes): the main-thread
// dispatcher, the advert facade and the analytics facade. Every scene that can be opened first
// calls this before it builds anything else, so the facades start before the scene's screens
// report themselves; a manager that exists already (the start-up scene's) is kept.

void EnsureFrameworkManagers();
