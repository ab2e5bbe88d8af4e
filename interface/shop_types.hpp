#pragma once
// Registers the shop, achievement banner and badge list component types by name.
void registerShopTypes();
