// The field list that `tavo32 dump` and the model comparisons walk (aircraft/model_fields.h)
// must name every field of AircraftModel exactly once, in declaration order.
#include "aircraft/model_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavo32 {
namespace {

// The number of fields of an aggregate: the largest N for which T{x1, ..., xN} compiles with
// values that convert to any member type. More initializers than fields do not compile.
struct AnyField {
  template <class T>
  operator T() const;  // never called: only named in unevaluated requires-expressions
};

template <class T, std::size_t... I>
constexpr bool InitializableWith(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyField{})...}; };
}

template <class T, std::size_t Low, std::size_t High>
constexpr std::size_t AggregateFieldCount() {
  if constexpr (Low == High) {
    return Low;
  } else {
    constexpr std::size_t mid = (Low + High + 1) / 2;
    if constexpr (InitializableWith<T>(std::make_index_sequence<mid>{})) {
      return AggregateFieldCount<T, mid, High>();
    } else {
      return AggregateFieldCount<T, Low, mid - 1>();
    }
  }
}

static_assert(std::is_aggregate_v<AircraftModel>, "the field count below needs AircraftModel to stay an aggregate");
constexpr std::size_t kModelFieldCount = AggregateFieldCount<AircraftModel, 0, 1024>();

struct ListedField {
  std::string name;
  std::uintptr_t begin, end;
  std::size_t align;
};

std::vector<ListedField> ListedFields(const AircraftModel& model) {
  std::vector<ListedField> fields;
  VisitModelFields(model, [&fields](const char* name, const auto& field) {
    const auto at = reinterpret_cast<std::uintptr_t>(&field);
    using Field = std::remove_cvref_t<decltype(field)>;
    fields.push_back({name, at, at + sizeof(Field), alignof(Field)});
  });
  return fields;
}

TEST(ModelFields, ListNamesEveryFieldOnceInDeclarationOrder) {
  const AircraftModel model;
  const std::vector<ListedField> fields = ListedFields(model);
  std::set<std::string> names;
  for (const ListedField& f : fields) EXPECT_TRUE(names.insert(f.name).second) << f.name << " is listed twice";

  // Padding before a field is always less than its alignment, so a larger gap between two
  // listed fields is a field that the list leaves out.
  const auto base = reinterpret_cast<std::uintptr_t>(&model);
  std::uintptr_t previousEnd = base;
  std::string previous = "the start of AircraftModel";
  for (const ListedField& f : fields) {
    ASSERT_GE(f.begin, previousEnd) << f.name << " is listed out of declaration order (after " << previous << ")";
    EXPECT_LT(f.begin - previousEnd, f.align)
        << "a field declared between " << previous << " and " << f.name
        << " is missing from TAVO32_MODEL_FIELDS in aircraft/model_fields.h";
    previousEnd = f.end;
    previous = f.name;
  }
  EXPECT_LT(base + sizeof(AircraftModel) - previousEnd, alignof(AircraftModel))
      << "a field declared after " << previous << " is missing from TAVO32_MODEL_FIELDS";

  EXPECT_EQ(fields.size(), kModelFieldCount)
      << "AircraftModel has " << kModelFieldCount << " fields and TAVO32_MODEL_FIELDS in aircraft/model_fields.h lists "
      << fields.size() << ": add every new field of aircraft/model.h to the list";
}

}  // namespace
}  // namespace tavo32
