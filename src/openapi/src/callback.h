#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

class PathItem;

using CallbackItems = KeyedMap<std::unique_ptr<PathItem>>;

// A callback: path items keyed by runtime expression.
class Callback : public Node {
 public:
  explicit Callback(Node* parent);
  ~Callback() override;

  const CallbackItems& items() const { return items_; }
  PathItem* item(std::string_view expression);
  const PathItem* item(std::string_view expression) const;
  // "Callback item already exists: {}" for a taken expression.
  PathItem* addItem(std::string_view expression);
  void removeItem(std::string_view expression);
  void clearItems();

 private:
  CallbackItems items_;
};

}  // namespace zarvane::openapi
