/*
 * Start sets the object's active state either way, on or off.
 */
#include "map/test_controller.h"

#include "platform/paths.h"

void TestController::Start() {
  gameObject()->SetActive(platform::Device::IsDevelopmentBuild());
}
