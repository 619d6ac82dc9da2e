#pragma once
#include <string>

namespace moor {

// Minimal JSON writer for dumps: values are appended in order, commas handled here.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& k);
    JsonWriter& value(const std::string& s);
    JsonWriter& value(const char* s) { return value(std::string(s)); }
    // Numbers in their shortest round-trip form: a float as the float it is, a
    // double as the double; infinities and NaN as null.
    JsonWriter& value(double d);
    JsonWriter& value(float f);
    JsonWriter& value(long long i);
    JsonWriter& value(int i) { return value(static_cast<long long>(i)); }
    JsonWriter& value(unsigned i) { return value(static_cast<long long>(i)); }
    JsonWriter& value(bool b);
    JsonWriter& null();
    const std::string& str() const { return out_; }
    static std::string quote(const std::string& s);

private:
    void comma();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace moor
