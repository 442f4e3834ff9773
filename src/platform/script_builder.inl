#pragma once
// Field setters and getters of ClassBuilder: conversion between scene-file JSON and members.

#include <limits>
#include <nlohmann/json.hpp>

namespace dicedare::field_io {

bool read(const nlohmann::json& j, std::int32_t& out, FieldContext& ctx);
bool read(const nlohmann::json& j, float& out, FieldContext& ctx);
bool read(const nlohmann::json& j, bool& out, FieldContext& ctx);
bool read(const nlohmann::json& j, std::string& out, FieldContext& ctx);
bool read(const nlohmann::json& j, std::vector<std::string>& out, FieldContext& ctx);

nlohmann::json write(std::int32_t v);
nlohmann::json write(float v);
nlohmann::json write(bool v);
nlohmann::json write(const std::string& v);
nlohmann::json write(const std::vector<std::string>& v);

}  // namespace dicedare::field_io

namespace dicedare {

// Names of objects and sprites for dumps, provided by the runtime.
nlohmann::json describe_ref(const Runtime& rt, ObjectRef r);
nlohmann::json describe_sprite(const Runtime& rt, SpriteId s);

template <class T>
template <class M>
ClassBuilder<T>& ClassBuilder<T>::add(std::string name, FieldKind kind, std::string, M T::*m) {
  FieldDesc d;
  d.name = name;
  d.kind = kind;
  d.set = [m](Script& s, const nlohmann::json& j, FieldContext& ctx) {
    M value{};
    if (field_io::read(j, value, ctx)) static_cast<T&>(s).*m = std::move(value);
  };
  d.get = [m](const Script& s) { return field_io::write(static_cast<const T&>(s).*m); };
  c_.fields.push_back(std::move(d));
  return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, std::int32_t T::*m) {
  return add(std::move(name), FieldKind::Int, {}, m);
}
template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, float T::*m) {
  return add(std::move(name), FieldKind::Float, {}, m);
}
template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, bool T::*m) {
  return add(std::move(name), FieldKind::Bool, {}, m);
}
template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, std::string T::*m) {
  return add(std::move(name), FieldKind::String, {}, m);
}
template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, std::vector<std::string> T::*m) {
  return add(std::move(name), FieldKind::StringList, {}, m);
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, ObjectRef T::*m, std::string component) {
  FieldDesc d;
  d.name = name;
  d.kind = FieldKind::Object;
  d.component = component;
  d.set = [m, component](Script& s, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_string()) return ctx.error("expected an object name");
    static_cast<T&>(s).*m = ctx.object(j.get<std::string>(), component);
  };
  d.get = [m](const Script& s) { return describe_ref(s.runtime(), static_cast<const T&>(s).*m); };
  c_.fields.push_back(std::move(d));
  return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::field(std::string name, std::vector<ObjectRef> T::*m,
                                        std::string component) {
  FieldDesc d;
  d.name = name;
  d.kind = FieldKind::ObjectList;
  d.component = component;
  d.set = [m, component](Script& s, const nlohmann::json& j, FieldContext& ctx) {
    std::vector<ObjectRef> out;
    if (j.is_object() && j.contains("childrenOf") && j["childrenOf"].is_string()) {
      out = ctx.children_of(j["childrenOf"].get<std::string>());
    } else if (j.is_array()) {
      for (const auto& e : j) {
        if (!e.is_string()) return ctx.error("expected a list of object names");
        out.push_back(ctx.object(e.get<std::string>(), component));
      }
    } else {
      return ctx.error("expected a list of object names or {\"childrenOf\": name}");
    }
    static_cast<T&>(s).*m = std::move(out);
  };
  d.get = [m](const Script& s) {
    nlohmann::json a = nlohmann::json::array();
    for (auto r : static_cast<const T&>(s).*m) a.push_back(describe_ref(s.runtime(), r));
    return a;
  };
  c_.fields.push_back(std::move(d));
  return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::sprite(std::string name, SpriteId T::*m) {
  FieldDesc d;
  d.name = name;
  d.kind = FieldKind::Sprite;
  d.set = [m](Script& s, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_string()) return ctx.error("expected an image path");
    static_cast<T&>(s).*m = ctx.sprite(j.get<std::string>());
  };
  d.get = [m](const Script& s) {
    return describe_sprite(s.runtime(), static_cast<const T&>(s).*m);
  };
  c_.fields.push_back(std::move(d));
  return *this;
}

template <class T>
ClassBuilder<T>& ClassBuilder<T>::sprites(std::string name, std::vector<SpriteId> T::*m) {
  FieldDesc d;
  d.name = name;
  d.kind = FieldKind::SpriteList;
  d.set = [m](Script& s, const nlohmann::json& j, FieldContext& ctx) {
    std::vector<SpriteId> out;
    if (j.is_object() && j.contains("folder") && j["folder"].is_string()) {
      out = ctx.sprite_folder(j["folder"].get<std::string>());
    } else if (j.is_array()) {
      for (const auto& e : j) {
        if (!e.is_string()) return ctx.error("expected a list of image paths");
        out.push_back(ctx.sprite(e.get<std::string>()));
      }
    } else {
      return ctx.error("expected a list of image paths or {\"folder\": path}");
    }
    static_cast<T&>(s).*m = std::move(out);
  };
  d.get = [m](const Script& s) {
    nlohmann::json a = nlohmann::json::array();
    for (auto id : static_cast<const T&>(s).*m) a.push_back(describe_sprite(s.runtime(), id));
    return a;
  };
  c_.fields.push_back(std::move(d));
  return *this;
}

}  // namespace dicedare
