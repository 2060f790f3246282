#pragma once
// Cage: the overlay over a piece that holds it in place until it is broken.

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"

class Node;

class Cage final : public platform::Component {
 public:
  CAGE_TYPE type = CAGE_TYPE::NONE;
  platform::Ref<Node> node;
};
