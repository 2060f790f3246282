#pragma once
// Future<T>: a result that is assigned (or failed) once, possibly on another thread, and whose
// callbacks always run on the main thread, through the Dispatcher.
//
//   auto scores = Orvex::Future<std::string>::Create();
//   scores->Process([] { return DownloadScores(); })              // on a pool worker
//       .OnSuccess([](auto& done) { ShowScores(done.value()); })  // on the main thread
//       .OnError([](auto& done) { ShowOffline(done.error()); });
//
// A future is shared: queued work and callbacks keep it alive until they have run. The callback
// lists and the state change under one lock, so a callback registered while a worker completes
// the future is either flushed with the others or delivered on its own, never lost.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/dispatcher.h"
#include "framework/core/thread_pool.h"

namespace Orvex {

enum class FutureState { Pending = 0, Processing = 1, Success = 2, Error = 3 };

template <typename T>
class IFuture;

// A callback on a future. Copies of one callback are equal, and so are two callbacks made from
// the same plain function; registering an equal callback again on a list does nothing.
template <typename T>
class FutureCallback {
 public:
  using Function = void (*)(IFuture<T>&);

  FutureCallback(Function function)  // NOLINT(google-explicit-constructor): callers pass functions
      : function_(function) {}
  template <typename F>
  requires(std::is_invocable_v<F&, IFuture<T>&> && !std::is_convertible_v<F, Function>)
      FutureCallback(F callable)  // NOLINT(google-explicit-constructor): callers pass lambdas
      : callable_(std::make_shared<const std::function<void(IFuture<T>&)>>(std::move(callable))) {}
  template <typename F>
  requires(std::is_invocable_v<F&, IFuture<T>&>&& std::is_convertible_v<F, Function> &&
           !std::is_same_v<std::decay_t<F>, Function>)
      FutureCallback(F callable)  // NOLINT(google-explicit-constructor): a lambda without captures
      : FutureCallback(static_cast<Function>(callable)) {}

  void operator()(IFuture<T>& future) const {
    if (function_)
      function_(future);
    else if (callable_ && *callable_)
      (*callable_)(future);
  }
  bool operator==(const FutureCallback& other) const {
    return function_ ? function_ == other.function_ : callable_ == other.callable_;
  }

 private:
  Function function_ = nullptr;
  std::shared_ptr<const std::function<void(IFuture<T>&)>> callable_;  // null for a plain function
};

template <typename T>
class IFuture {
 public:
  virtual ~IFuture() = default;
  virtual FutureState state() const = 0;
  // Throws InvalidOperation outside Success.
  virtual const T& value() const = 0;
  // Throws InvalidOperation outside Error.
  virtual std::exception_ptr error() const = 0;
  virtual IFuture& OnSuccess(FutureCallback<T> callback) = 0;
  virtual IFuture& OnError(FutureCallback<T> callback) = 0;
  virtual IFuture& OnComplete(FutureCallback<T> callback) = 0;
};

// The message of an exception held by an exception pointer ("" for none, "unknown error" when it
// is not a std::exception).
std::string ErrorMessage(const std::exception_ptr& error);

template <typename T>
class Future final : public IFuture<T>, public std::enable_shared_from_this<Future<T>> {
  struct Token {};

 public:
  explicit Future(Token) {}
  static std::shared_ptr<Future> Create() { return std::make_shared<Future>(Token{}); }

  FutureState state() const override { return state_.load(); }

  const T& value() const override {
    if (state_.load() != FutureState::Success) {
      throw InvalidOperation("value is not available unless state is Success.");
    }
    return *value_;
  }

  std::exception_ptr error() const override {
    if (state_.load() != FutureState::Error) {
      throw InvalidOperation("error is not available unless state is Error.");
    }
    return error_;
  }

  Future& Assign(T value) {
    Complete(std::move(value), nullptr,
             "Cannot assign a value to a future that isn't in the "
             "Pending state.");
    return *this;
  }

  Future& Fail(std::exception_ptr error) {
    Complete(std::nullopt, std::move(error), "Cannot fail future that isn't in the Pending state.");
    return *this;
  }

  // Computes the value on a pool worker; what the function throws fails the future.
  Future& Process(std::function<T()> function) {
    {
      std::lock_guard guard(lock_);
      if (state_.load() != FutureState::Pending) {
        throw InvalidOperation("Cannot process a future that isn't in the Pending state.");
      }
      state_.store(FutureState::Processing);
    }
    ThreadPool::Shared().Queue([self = this->shared_from_this(), function = std::move(function)] {
      std::optional<T> result;
      std::exception_ptr failure;
      try {
        result.emplace(function());
      } catch (...) {
        failure = std::current_exception();
      }
      self->Complete(std::move(result), std::move(failure), nullptr);
    });
    return *this;
  }

  Future& OnSuccess(FutureCallback<T> callback) override {
    Register(std::move(callback), true, false);
    return *this;
  }
  Future& OnError(FutureCallback<T> callback) override {
    Register(std::move(callback), false, true);
    return *this;
  }
  Future& OnComplete(FutureCallback<T> callback) override {
    Register(std::move(callback), true, true);
    return *this;
  }

 private:
  // pendingError: the misuse message when only Pending may complete (null from Process's work).
  void Complete(std::optional<T> value, std::exception_ptr error, const char* pendingError) {
    {
      std::lock_guard guard(lock_);
      FutureState expected = pendingError ? FutureState::Pending : FutureState::Processing;
      if (state_.load() != expected) throw InvalidOperation(pendingError);
      value_ = std::move(value);
      error_ = std::move(error);
      state_.store(value_ ? FutureState::Success : FutureState::Error);
    }
    Dispatcher::InvokeAsync([self = this->shared_from_this()] { self->Flush(); });
  }

  void Register(FutureCallback<T> callback, bool onSuccess, bool onError) {
    {
      std::lock_guard guard(lock_);
      FutureState now = state_.load();
      if (now == FutureState::Pending || now == FutureState::Processing) {
        if (onSuccess) AddOnce(successCallbacks_, callback);
        if (onError) AddOnce(errorCallbacks_, callback);
        return;
      }
      if ((now == FutureState::Success && !onSuccess) || (now == FutureState::Error && !onError)) {
        return;
      }
    }
    if (Dispatcher::isMainThread()) {
      callback(*this);
      return;
    }
    Dispatcher::InvokeAsync([self = this->shared_from_this(), callback] { callback(*self); });
  }

  static void AddOnce(std::vector<FutureCallback<T>>& list, const FutureCallback<T>& callback) {
    for (const auto& present : list) {
      if (present == callback) return;
    }
    list.push_back(callback);
  }

  // Main thread: the completed state's callbacks in registration order. A callback's exception
  // reaches the frame; the callbacks after it are not called.
  void Flush() {
    std::vector<FutureCallback<T>> callbacks;
    {
      std::lock_guard guard(lock_);
      callbacks = state_.load() == FutureState::Success ? std::move(successCallbacks_)
                                                        : std::move(errorCallbacks_);
      successCallbacks_.clear();
      errorCallbacks_.clear();
    }
    for (const auto& callback : callbacks) callback(*this);
  }

  std::atomic<FutureState> state_ = FutureState::Pending;
  std::mutex lock_;  // guards the state change, value_, error_ and both callback lists
  std::optional<T> value_;
  std::exception_ptr error_;
  std::vector<FutureCallback<T>> successCallbacks_;
  std::vector<FutureCallback<T>> errorCallbacks_;
};

}  // namespace Orvex
