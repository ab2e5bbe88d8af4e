#pragma once
/// Registers the way-in screens' types by name: the agreement, the title and menu controllers,
/// the settings and language panels, the pop-ups and the back key.
void registerMenuTypes();
