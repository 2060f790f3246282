#pragma once
// The framework's managers object ("OrvexManagers", kept across scenes): the main-thread
// dispatcher and, when the settings load the purchase module, the purchase manager with the
// game's delivery and the desktop test store's product pages. Every scene calls it; the first
// call creates the object.

void EnsureFrameworkManagers();
