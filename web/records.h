#pragma once
// How the module writes its answers: into one static buffer of doubles that the script reads in
// place, as records. Each record is written by one function over its fields by name,
// `f("name", value)`; the same function run over the field names alone gives the record's size
// and its entry in the schema the script reads its records by (schema.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/geometry.h"
#include "web/out_buffer.h"

#define LUMENAR_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace lumenar::web {

// The one buffer every answer is written into.
inline OutBuffer<1 << 15> out;

// A text among the module's constants (a caption, a tooltip, a label of the scheme): the script
// may keep what it read by its address. A text built for the moment (a control's text now) lives
// in a buffer that the next call overwrites: the script reads it afresh.
struct Constant {
    std::string_view text;
};
struct Built {
    std::string_view text;
};

// What a field holds, as the schema names it.
enum class FieldType : std::uint8_t { Number, Flag, Text, BuiltText, Box, Point };
constexpr std::string_view typeName(FieldType t)
{
    switch (t) {
    case FieldType::Number: return "number";
    case FieldType::Flag: return "flag";
    case FieldType::Text: return "text";
    case FieldType::BuiltText: return "builtText";
    case FieldType::Box: return "box";
    case FieldType::Point: return "point";
    }
    return "?";
}
constexpr int widthOf(FieldType t)
{
    switch (t) {
    case FieldType::Number:
    case FieldType::Flag: return 1;
    case FieldType::Text:
    case FieldType::BuiltText:
    case FieldType::Point: return 2;
    case FieldType::Box: return 4;
    }
    return 0;
}

template <class T>
constexpr bool isNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Writes a record's fields into the buffer, in the order its function names them.
struct Writer {
    template <class T>
        requires isNumber<T>
    void operator()(std::string_view, T v) { out.put(static_cast<double>(v)); }
    void operator()(std::string_view, bool v) { out.put(v ? 1 : 0); }
    void operator()(std::string_view, Constant t) { putText(t.text); }
    void operator()(std::string_view, Built t) { putText(t.text); }
    void operator()(std::string_view, const BoxF& b)
    {
        out.put(b.left);
        out.put(b.top);
        out.put(b.width);
        out.put(b.height);
    }
    void operator()(std::string_view name, const Rect& r) { (*this)(name, boxOf(r)); }
    void operator()(std::string_view, const PointF& p)
    {
        out.put(p.x);
        out.put(p.y);
    }
    void operator()(std::string_view name, const Point& p) { (*this)(name, PointF{double(p.x), double(p.y)}); }

    static void putText(std::string_view text)
    {
        out.put(static_cast<double>(reinterpret_cast<std::uintptr_t>(text.data())));
        out.put(static_cast<double>(text.size()));
    }
};

// The schema's text, appended piece by piece.
struct Json {
    std::string text;
    // `"name":`, after a comma unless it opens its object.
    void key(std::string_view name)
    {
        if (!text.empty() && text.back() != '{')
            text += ',';
        text += '"';
        text += name;
        text += "\":";
    }
    void number(std::size_t n) { text += std::to_string(n); }
    void string(std::string_view s)
    {
        text += '"';
        text += s;
        text += '"';
    }
    void open(std::string_view name)
    {
        key(name);
        text += '{';
    }
    void close() { text += '}'; }
};

// Collects a record's field names, types and places instead of writing its values.
struct FieldList {
    Json* json = nullptr;  // where the fields are described, if anywhere
    int size = 0;

    void add(std::string_view name, FieldType type)
    {
        if (json) {
            json->open(name);
            json->key("at");
            json->number(static_cast<std::size_t>(size));
            json->key("type");
            json->string(typeName(type));
            json->close();
        }
        size += widthOf(type);
    }
    template <class T>
        requires isNumber<T>
    void operator()(std::string_view name, T) { add(name, FieldType::Number); }
    void operator()(std::string_view name, bool) { add(name, FieldType::Flag); }
    void operator()(std::string_view name, Constant) { add(name, FieldType::Text); }
    void operator()(std::string_view name, Built) { add(name, FieldType::BuiltText); }
    void operator()(std::string_view name, const BoxF&) { add(name, FieldType::Box); }
    void operator()(std::string_view name, const Rect&) { add(name, FieldType::Box); }
    void operator()(std::string_view name, const PointF&) { add(name, FieldType::Point); }
    void operator()(std::string_view name, const Point&) { add(name, FieldType::Point); }
};

// One record written, checked against the size its schema gives.
template <class Fields>
void write(std::string_view what, int size, Fields&& fields)
{
    const std::size_t before = out.size();
    fields(Writer{});
    if (out.size() - before != static_cast<std::size_t>(size))
        fail(std::string("the record ") + std::string(what) + " does not match its schema");
}
// Each record's size, found once by running its function over the names.
template <class Fields>
int sizeOf(Fields&& fields)
{
    FieldList list;
    fields(list);
    return list.size;
}

// Writes the record `name` (its function nameRecord) of the arguments given.
#define LUMENAR_RECORD(name, ...)                                                                  \
    do {                                                                                           \
        static const int size = sizeOf([&](auto&& field) { name##Record(field __VA_OPT__(, ) __VA_ARGS__); }); \
        write(#name, size, [&](auto&& field) { name##Record(field __VA_OPT__(, ) __VA_ARGS__); });         \
    } while (false)

// The records a module can write, each named for its schema by the file that writes it: a module
// built without a file (the shipped one without the tests' probe) has none of its records in its
// schema.
struct RecordKind {
    std::string_view name;
    void (*fields)(FieldList&);  // the record's function run over arguments of its kind
};
inline std::vector<RecordKind>& recordKinds()
{
    static std::vector<RecordKind> kinds;
    return kinds;
}
struct RecordKindNamed {
    RecordKindNamed(std::string_view name, void (*fields)(FieldList&)) { recordKinds().push_back({name, fields}); }
};

// Names the record `name` for the schema, with arguments of its kind (only its fields' names,
// types and places are read from them).
#define LUMENAR_SCHEMA_RECORD(name, ...)                                                           \
    const RecordKindNamed name##Named{#name, [](FieldList& field) { name##Record(field __VA_OPT__(, ) __VA_ARGS__); }}

}  // namespace lumenar::web
