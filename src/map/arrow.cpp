/*
 * Remembers the rectangle's height once in Start, then writes the position back each frame in
 * Update.
 */
#include "map/arrow.h"

#include "platform/ui.h"

void Arrow::Awake() {
  if (!rect) rect = GetComponent<platform::RectTransform>();
}

void Arrow::Start() {
  if (auto* r = rect.get()) anchoredPositionY = r->anchoredPosition().y;
}

void Arrow::Update() {
  if (auto* r = rect.get()) r->SetAnchoredPosition({0, anchoredPositionY});
}
