#pragma once
// The store's in-app review flow. Phones have one (asked for a flow, then launched; each step
// answers later with an error code or success); the desktop has none, and the game's own rating
// dialog serves there.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Whether this platform has a native review flow at all.
  virtual bool Available() const = 0;
  // Asks for a flow, then launches it; done gets "" on success or the error code's name.
  virtual void RequestAndLaunch(std::function<void(const std::string& error)> done) = 0;

  // The platform's service; tests install their own.
  static ReviewService& Current();
  static void SetForTesting(std::unique_ptr<ReviewService> service);
};

}  // namespace platform
