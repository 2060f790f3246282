#pragma once
// Waffle: the overlay under a piece that takes one to three hits.

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"

class Node;

class Waffle final : public platform::Component {
 public:
  WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
  platform::Ref<Node> node;
};
