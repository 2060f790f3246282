#pragma once
// The shop popup templates: "ShopPopupMap" (the map's coin button, the begin-booster popups) and
// "ShopPopupPlay" (the offers and popups of the play scene). Five pack slots, the no-ads product,
// the restore button where the store can restore, the video row once adverts exist, and a line
// that tells how the last purchase went.

void RegisterShopTemplates();
