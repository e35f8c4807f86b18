// `tavo32 diff A.air B.air [--json]`: every parameter that differs, named as the editor shows
// it, and every table that differs with its first differing entries.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/cli/console.h"
#include "editor/cli/editor_values.h"
#include "editor/cli/headless.h"
#include "editor/json/model_json.h"
#include "editor/tables/aircraft_tables.h"

namespace tavo32::cli {
namespace {

constexpr std::size_t kFirstEntries = 3;  // differing entries named per table

// Points into the two value lists given to ChangedParameters, so those must outlive it. At least
// one side is set, which any() relies on.
struct ParameterChange {
  const ShownValue* a;  // nullptr: not shown for A
  const ShownValue* b;
  const ShownValue& any() const { return a != nullptr ? *a : *b; }
};

struct EntryChange {
  std::size_t index;
  int a, b;
};

// `differing` counts every unequal entry while `first` keeps at most kFirstEntries of them. Both
// stay zero and empty when only one file holds the table.
struct TableChange {
  const tables::AircraftTable* table;
  bool inA, inB;
  std::size_t differing = 0;
  std::vector<EntryChange> first;
};

// Pairs the lists by index, not by key. A parameter counts as changed when its value or its unit
// differs, or when only one file shows it.
std::vector<ParameterChange> ChangedParameters(const std::vector<ShownValue>& a, const std::vector<ShownValue>& b) {
  // Both lists come from the same forms, so they are in the same order.
  std::vector<ParameterChange> changes;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const ShownValue* va = a[i].shown ? &a[i] : nullptr;
    const ShownValue* vb = b[i].shown ? &b[i] : nullptr;
    // Hidden in both files: a difference the user could not see is not reported.
    if (va == nullptr && vb == nullptr) continue;
    if (va != nullptr && vb != nullptr && va->value == vb->value && va->name.unit == vb->name.unit) continue;
    changes.push_back({va, vb});
  }
  // By window and tab, in the form's reading order within each.
  std::stable_sort(changes.begin(), changes.end(), [](const ParameterChange& x, const ParameterChange& y) {
    // false sorts before true, so the main window's parameters come before those of frmCalc, then
    // by page. The stable sort keeps form order among equal ranks.
    const auto rank = [](const ShownValue& v) { return std::pair(v.window == "frmCalc", v.name.page); };
    return rank(x.any()) < rank(y.any());
  });
  return changes;
}

std::vector<TableChange> ChangedTables(const AircraftModel& a, const AircraftModel& b) {
  const auto heldA = tables::TablesHeld(a, true);
  const auto heldB = tables::TablesHeld(b, true);
  const auto holds = [](const std::vector<const tables::AircraftTable*>& held, const tables::AircraftTable& t) {
    // Compares addresses, so a table counts as held only if TablesHeld points at the very object
    // AllTables lists.
    return std::find(held.begin(), held.end(), &t) != held.end();
  };
  std::vector<TableChange> changes;
  for (const tables::AircraftTable& table : tables::AllTables()) {
    TableChange change{&table, holds(heldA, table), holds(heldB, table), 0, {}};
    if (!change.inA && !change.inB) continue;
    if (change.inA && change.inB) {
      const auto va = table.values(a);
      const auto vb = table.values(b);
      for (std::size_t i = 0; i < va.size(); ++i) {
        if (va[i] == vb[i]) continue;
        // The old count is tested, then raised: with five unequal entries, the first three are
        // stored and `differing` ends at 5.
        if (change.differing++ < kFirstEntries) change.first.push_back({i, va[i], vb[i]});
      }
      // Only tables held by both files are dropped here; one held by a single file is itself a
      // difference and is kept.
      if (change.differing == 0) continue;
    }
    changes.push_back(std::move(change));
  }
  return changes;
}

// Joins tab, frame and label with " / ", leaving out empty parts: tab "Wing", no frame and label
// "Span:" give "Wing / Span".
std::string Where(const ShownValue& v) {
  std::string where = v.name.tab;
  std::string label = v.name.label;
  if (label.ends_with(':')) label.pop_back();  // the line puts its own colon after the name
  // The cast gives both list elements the type const std::string*; `label` is not const, and mixed
  // pointer types would not deduce.
  for (const std::string* part : {&v.name.frame, static_cast<const std::string*>(&label)}) {
    if (part->empty()) continue;
    where += (where.empty() ? "" : " / ") + *part;
  }
  return where;
}

std::string Shown(const ShownValue* v) {
  if (v == nullptr) return "(not shown)";
  std::string text = "\"" + v->value + "\"";
  if (!v->name.unit.empty()) text += " " + v->name.unit;
  return text;
}

// Entries 4 and 7 changing give, for example, "[4] 10 -> 12, [7] 0 -> 5".
std::string EntryText(const TableChange& t) {
  std::string text;
  for (const EntryChange& e : t.first) {
    text += (text.empty() ? "" : ", ") + std::string("[") + std::to_string(e.index) + "] " + std::to_string(e.a) +
            " -> " + std::to_string(e.b);
  }
  return text;
}

void PrintText(const std::vector<ParameterChange>& params, const std::vector<TableChange>& changedTables,
               const std::string& nameA, const std::string& nameB) {
  for (const ParameterChange& p : params) {
    PutLine(stdout, Where(p.any()) + " [" + p.any().key + "]: " + Shown(p.a) + " -> " + Shown(p.b));
  }
  for (const TableChange& t : changedTables) {
    const std::string name = "Table " + std::string(t.table->id);
    if (!t.inB) {
      PutLine(stdout, name + ": only in " + nameA);
    } else if (!t.inA) {
      PutLine(stdout, name + ": only in " + nameB);
    } else {
      // The trailing dots appear when more entries differ than were stored, so a count of 4 lists
      // three and then ", ...".
      PutLine(stdout, name + ": " + std::to_string(t.differing) + (t.differing == 1 ? " entry differs: " : " entries differ: ") +
                          EntryText(t) + (t.differing > t.first.size() ? ", ..." : ""));
    }
  }
}

// A side that does not show the parameter becomes JSON null, distinct from a shown but empty
// value.
json::Json ValueJson(const ShownValue* v) {
  if (v == nullptr) return nullptr;
  return {{"value", json::Text(v->value)}, {"unit", json::Text(v->name.unit)}};
}

void PrintJson(const std::vector<ParameterChange>& params, const std::vector<TableChange>& changedTables,
               const std::string& pathA, const AircraftModel& a, const std::string& pathB, const AircraftModel& b) {
  const auto file = [](const std::string& path, const AircraftModel& m) {
    return json::Json{{"path", json::Text(path)}, {"version", json::Text(VersionName(m.FileVersion))}};
  };
  json::Json parameters = json::Json::array();
  for (const ParameterChange& p : params) {
    const ShownValue& v = p.any();
    parameters.push_back({{"window", json::Text(v.window)},
                          {"control", json::Text(v.key)},
                          {"tab", json::Text(v.name.tab)},
                          {"frame", json::Text(v.name.frame)},
                          {"label", json::Text(v.name.label)},
                          {"a", ValueJson(p.a)},
                          {"b", ValueJson(p.b)}});
  }
  json::Json tableList = json::Json::array();
  for (const TableChange& t : changedTables) {
    json::Json first = json::Json::array();
    for (const EntryChange& e : t.first) first.push_back({{"index", e.index}, {"a", e.a}, {"b", e.b}});
    // A table in one file only has `differing` 0 and an empty `first`, so a reader must look at
    // inA and inB before taking 0 as equal.
    tableList.push_back({{"id", std::string(t.table->id)},
                         {"inA", t.inA},
                         {"inB", t.inB},
                         {"differing", t.differing},
                         {"first", std::move(first)}});
  }
  const json::Json diff = {{"a", file(pathA, a)},
                           {"b", file(pathB, b)},
                           {"same", params.empty() && changedTables.empty()},
                           {"parameters", std::move(parameters)},
                           {"tables", std::move(tableList)}};
  // Written directly rather than through PutLine, so ConsoleText does not touch the JSON.
  const std::string text = json::Expanded(diff, 1, 2) + "\n";
  std::fputs(text.c_str(), stdout);
}

}  // namespace

// Returns 0 when nothing differs, 1 when something does and 2 when a file cannot be opened.
int DiffCommand(const command_line::DiffArgs& args) {
  const std::string files[] = {args.a, args.b};
  const toolkit::Locale& shownIn = args.locale;
  OpenedEditor a(files[0], shownIn);
  OpenedEditor b(files[1], shownIn);
  for (OpenedEditor* e : {&a, &b}) {
    // A is checked before B, and the first failure ends the command, so only one is reported.
    if (!e->ok()) {
      PutLine(stderr, (e == &a ? files[0] : files[1]) + ": " + e->error());
      return 2;
    }
  }
  // Kept in locals until the output is printed, because `params` holds pointers into both lists.
  const auto valuesA = a.Values();
  const auto valuesB = b.Values();
  const auto params = ChangedParameters(valuesA, valuesB);
  // Tables are compared from the models, not from what the windows show.
  const auto changedTables = ChangedTables(a.Model(), b.Model());
  if (args.json) {
    PrintJson(params, changedTables, files[0], a.Model(), files[1], b.Model());
  } else {
    PrintText(params, changedTables, files[0], files[1]);
  }
  return params.empty() && changedTables.empty() ? 0 : 1;
}

}  // namespace tavo32::cli
