#pragma once
// The framework's own dialogs, built as templates the framework opens by resource path: the
// rating dialog, the terms step and the detailed consent dialog, and the in-game reminder banner.

void RegisterFrameworkDialogs();
