// The published properties of a message or record: each class lists its wire
// properties once, in wire order, by overriding Describe (parent first). The JSON
// encoder and decoder walk that list, so one pair serves every class.
// Not thread-safe: one thread describes an object at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hw {

class PropertyVisitor {
 public:
  virtual ~PropertyVisitor() = default;

  virtual void Text(std::string_view name, std::string& value) = 0;
  virtual void Int32(std::string_view name, std::int32_t& value) = 0;
  virtual void Int64(std::string_view name, std::int64_t& value) = 0;
  virtual void Boolean(std::string_view name, bool& value) = 0;
  // A date-time as days since 1899-12-30 (fraction = time of day), as peers send it.
  virtual void DayCount(std::string_view name, double& value) = 0;
};

class TPublishedProps {
 public:
  virtual ~TPublishedProps() = default;

  // Overrides call the parent's Describe first, so inherited properties lead.
  virtual void Describe(PropertyVisitor& visitor) { static_cast<void>(visitor); }
};

}  // namespace hw
