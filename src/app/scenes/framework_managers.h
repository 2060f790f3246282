#pragma once
// The framework's managers object ("OrvexManagers", kept across scenes): the main-thread
// dispatcher, the advert and analytics facades and, when the settings load the purchase module,
// the purchase manager with the game's delivery and the desktop test store's product pages.
// Every scene that can be opened first calls this before it builds anything else, so the facades
// start before the scene's screens report themselves; a manager that exists already is kept.

void EnsureFrameworkManagers();

// Whether the text table's manager exists already, awake or still waiting to wake on the managers
// object: a second one would lose the claim and take the object it sits on with it.
bool HasTextTableManager();
