#pragma once

namespace reelbase::platform {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date today() const = 0;  // the local date
};

class SystemClock : public Clock {
 public:
  Date today() const override;
};

// A clock that always shows one date (tests).
class FixedClock : public Clock {
 public:
  explicit FixedClock(Date date) : date_(date) {}
  Date today() const override { return date_; }

 private:
  Date date_;
};

}  // namespace reelbase::platform
