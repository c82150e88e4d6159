#pragma once
// The entities of a map file: persons the map engine creates when the map opens, and
// triggers.
#include <array>
#include <string>

class MapEntity {
public:
  // The numbers map files store for the kinds.
  enum class Kind { Person = 1, Trigger = 2 };

  virtual ~MapEntity() = default;
  virtual Kind GetKind() const = 0;

  int x = 0;  // map pixels
  int y = 0;
  int layer = 0;

protected:
  MapEntity() = default;
  MapEntity(const MapEntity&) = default;
  MapEntity& operator=(const MapEntity&) = default;
};

class PersonEntity final : public MapEntity {
public:
  Kind GetKind() const override { return Kind::Person; }

  std::string name;
  std::string spriteset;  // the spriteset file name
  // In the order of the person script slots: on create, on destroy, on activate (touch),
  // on activate (talk), on generate commands.
  std::array<std::string, 5> scripts;
};

class TriggerEntity final : public MapEntity {
public:
  Kind GetKind() const override { return Kind::Trigger; }

  std::string script;
};
