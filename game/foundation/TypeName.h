#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

// Readable C++ type names for messages ("Callback<AdBase,AdEvent>", not a mangled symbol).
// A type gets its name from a TypeNameOf specialization (QB_TYPE_NAME) or, failing that, from
// its demangled name without namespaces or enclosing classes.
template <typename T>
struct TypeNameOf {
  static std::string Get();
};

// The demangled name of a type_info with qualifiers dropped outside template arguments.
std::string DemangledTypeName(const std::type_info& type);

template <typename T>
std::string TypeNameOf<T>::Get() {
  return DemangledTypeName(typeid(T));
}

// The readable name of T.
template <typename T>
std::string TypeName() {
  return TypeNameOf<T>::Get();
}

// The names of a list of types joined by "," (empty for none).
template <typename... Ts>
std::string TypeNameList() {
  std::string names;
  ((names += (names.empty() ? "" : ","), names += TypeName<Ts>()), ...);
  return names;
}

// Gives a type a fixed name in messages; use at global scope.
#define QB_TYPE_NAME(Type, Name)              \
  template <>                                 \
  struct TypeNameOf<Type> {                   \
    static std::string Get() { return Name; } \
  }

QB_TYPE_NAME(bool, "bool");
QB_TYPE_NAME(int, "int");
QB_TYPE_NAME(unsigned, "unsigned");
QB_TYPE_NAME(long, "long");
QB_TYPE_NAME(long long, "long long");
QB_TYPE_NAME(float, "float");
QB_TYPE_NAME(double, "double");
QB_TYPE_NAME(char, "char");
QB_TYPE_NAME(std::string, "string");
