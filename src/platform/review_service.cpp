/*
 * Holds the process's one review service, by default a desktop one that reports itself
 * unavailable.
 */
#include "platform/review_service.h"

namespace platform {
namespace {

// The desktop: no store, so no review flow.
class DesktopReviewService : public ReviewService {
 public:
  bool Available() const override { return false; }
  void RequestAndLaunch(std::function<void(const std::string&)> done) override {
    // Answers before the call returns, so callers must be ready for done to run inside their own
    // call.
    done("ReviewUnavailable");
  }
};

std::unique_ptr<ReviewService>& Slot() {
  static std::unique_ptr<ReviewService> service = std::make_unique<DesktopReviewService>();
  return service;
}

}  // namespace

ReviewService& ReviewService::Current() {
  return *Slot();
}

// Null puts a desktop service back; earlier references from Current() end here.
void ReviewService::SetForTesting(std::unique_ptr<ReviewService> service) {
  Slot() = service ? std::move(service) : std::make_unique<DesktopReviewService>();
}

}  // namespace platform
