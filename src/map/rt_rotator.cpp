/*
 * Update adds speed unscaled by frame time; an assigned rect wins over the object's own.
 */
#include "map/rt_rotator.h"

#include "platform/ui.h"

void RT_Rotator::Awake() {
  if (!rect) rect = GetComponent<platform::RectTransform>();
}

void RT_Rotator::Update() {
  if (auto* r = rect.get()) r->transform().localRotation += speed;
}
