/*
 * Turns parsed JSON into C++ field values and some values back into JSON text, with the type
 * registry supplying enum names, record fields, component types and methods at run time. A reader
 * that refuses a value records the fault in the ReadContext and returns false or null, while
 * readers of records and calls go on to the remaining parts so that one load can report several
 * faults. Templates and assets are loaded through the asset cache while the value is being read.
 * References by id are queued with DeferRef instead, so the fields they will fill have to stay at
 * the same address until then.
 */
#include "platform/content/codec.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/type_info.h"

namespace boxer::codec_detail {

// Tries 6, 7, 8 and then 9 significant digits and stops at the first text that strtof turns back
// into v. 0.1f is done at 6 digits as 0.1, while 16777216 first gives 1.67772e+07 and
// 1.677722e+07, which read back as other floats, and is done at 8. Nine digits are enough to tell
// any two finite floats apart.
std::string WriteFloat(float v) {
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

std::string WriteFloats(const float* v, size_t n) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + WriteFloat(v[i]);
  return s + "]";
}

// Escapes the quote, the backslash and the control characters below 0x20, which JSON does not
// allow bare inside a string; other bytes, UTF-8 sequences included, pass through. The loop
// variable is unsigned because, where char is signed, a byte such as 0xC3 would be negative and be
// taken for a control character.
std::string WriteString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Gives the quoted name of the first registered entry whose number is value. When the type is not
// registered, or no entry has that number, the bare number is written instead.
std::string WriteEnum(const WriteContext& ctx, const std::type_info& type, int value) {
  if (const TypeInfo* t = ctx.types().Find(std::type_index(type)))
    for (const EnumValue& e : t->enumValues)
      if (e.value == value) return WriteString(e.name);
  return std::to_string(value);
}

// With maxCount 1 the value is a bare number and count is left alone; otherwise it is an array of
// minCount to maxCount numbers. Items are stored as they are checked, so a bad third item leaves
// the first two already written to out although the call returns false.
bool ReadFloats(const JsonValue& v, ReadContext& ctx, float* out, size_t minCount, size_t maxCount,
                const char* what, size_t* count) {
  if (maxCount == 1) {
    if (!v.isNumber()) {
      ctx.Error(v, std::string("expected ") + what + ", got " + v.KindName());
      return false;
    }
    double d = v.asNumber();
    // Tested after narrowing to float: 1e39 is a finite double but lies beyond the largest float,
    // about 3.4e38, and would be stored as infinity.
    if (!std::isfinite(static_cast<float>(d))) {
      ctx.Error(v, "number out of range for a float");
      return false;
    }
    *out = static_cast<float>(d);
    return true;
  }
  if (!v.isArray() || v.items().size() < minCount || v.items().size() > maxCount) {
    ctx.Error(v, std::string("expected ") + what + ", got " +
                     (v.isArray() ? "an array of " + std::to_string(v.items().size())
                                  : std::string(v.KindName())));
    return false;
  }
  for (size_t i = 0; i < v.items().size(); ++i) {
    const JsonValue& item = v.items()[i];
    if (!item.isNumber() || !std::isfinite(static_cast<float>(item.asNumber()))) {
      auto scope = ctx.Index(i);
      ctx.Error(item, std::string("expected a number, got ") + item.KindName());
      return false;
    }
    out[i] = static_cast<float>(item.asNumber());
  }
  if (count) *count = v.items().size();
  return true;
}

bool ReadInt(const JsonValue& v, ReadContext& ctx, int64_t min, int64_t max, int64_t& out) {
  // A number written with a fraction part of zero, such as 3.0, counts as an integer; 3.5 does
  // not. The limit of 9e15 stays just under 2^53, up to which a double holds whole numbers
  // exactly.
  bool integral = v.isInt() || (v.isNumber() && std::floor(v.asNumber()) == v.asNumber() &&
                                std::fabs(v.asNumber()) < 9e15);
  if (!integral) {
    ctx.Error(v, std::string("expected an integer, got ") + v.KindName());
    return false;
  }
  int64_t i = v.asInt();
  if (i < min || i > max) {
    ctx.Error(v, "integer " + std::to_string(i) + " out of range " + std::to_string(min) + ".." +
                     std::to_string(max));
    return false;
  }
  out = i;
  return true;
}

std::string EnumName(TypeRegistry& types, const std::type_info& type) {
  const TypeInfo* t = types.Find(std::type_index(type));
  return t ? t->name : "an unregistered enumeration";
}

// Takes a name, matched with its case, or an integer that has to be the number of a registered
// entry: with entries 0, 1 and 2 the number 3 is refused. out is written only on success.
bool ReadEnum(const JsonValue& v, ReadContext& ctx, const std::type_info& type, int& out) {
  const TypeInfo* t = ctx.types().Find(std::type_index(type));
  if (!t || t->kind != TypeKind::Enum) {
    ctx.Error(v, "field of an unregistered enumeration type");
    return false;
  }
  if (v.isString()) {
    for (const EnumValue& e : t->enumValues)
      if (e.name == v.asString()) {
        out = e.value;
        return true;
      }
    ctx.Error(v, "\"" + v.asString() + "\" is not a value of " + t->name);
    return false;
  }
  if (v.isInt()) {
    for (const EnumValue& e : t->enumValues)
      if (e.value == v.asInt()) {
        out = e.value;
        return true;
      }
    ctx.Error(v, std::to_string(v.asInt()) + " is out of range for " + t->name);
    return false;
  }
  ctx.Error(v, "expected a name or number of " + t->name + ", got " + v.KindName());
  return false;
}

// Goes through the keys the JSON has, not the fields the type has, so a field the object leaves
// out keeps the value self already held.
bool ReadRecord(const JsonValue& v, ReadContext& ctx, const std::type_info& type, void* self) {
  const TypeInfo* t = ctx.types().Find(std::type_index(type));
  if (!t || t->kind != TypeKind::Record) {
    ctx.Error(v, "field of an unregistered record type");
    return false;
  }
  if (!v.isObject()) {
    ctx.Error(v, "expected an object (" + t->name + "), got " + v.KindName());
    return false;
  }
  bool ok = true;
  for (auto& [k, item] : v.members()) {
    auto scope = ctx.Key(k);
    const FieldInfo* f = t->FindField(k);
    if (!f) {
      ctx.Error(item, "unknown field \"" + k + "\" of " + t->name);
      ok = false;
      continue;
    }
    // The read stands before && so that it still runs, and reports its faults, when an earlier key
    // has already failed.
    ok = f->read(self, item, ctx) && ok;
  }
  return ok;
}

// Copies the fields listed for the type, then those of its base, and so on up the chain, with the
// same dst and src at each level. A field without a copy function keeps what dst held, and an
// unregistered type copies nothing.
void CopyRecord(const std::type_info& type, void* dst, const void* src, CopyContext& ctx) {
  const TypeInfo* t = Engine::Current().types().Find(std::type_index(type));
  for (; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.copy) f.copy(dst, src, ctx);
}

// Sorts the value into three cases: null and a template call assign before returning, an id only
// queues it. For an id, true therefore means that the reference is well formed, not that its
// target was found. "asset" is looked for first, so an object with both keys is handled as a
// template.
bool ReadRef(const JsonValue& v, ReadContext& ctx, bool allowTemplate, RefAssign assign,
             bool allowComponent) {
  if (v.isNull()) {
    assign(nullptr, v, {}, ctx);
    return true;
  }
  if (!v.isObject()) {
    ctx.Error(v, std::string("expected a reference {\"ref\": id}, got ") + v.KindName());
    return false;
  }
  if (const JsonValue* asset = v.Find("asset")) {
    if (!allowTemplate) {
      ctx.Error(v, "a template can only be given to an object field");
      return false;
    }
    ctx.OnlyKeys(v, {"asset"}, "a template reference");
    if (!asset->isString()) {
      ctx.Error(*asset, "expected a template path");
      return false;
    }
    std::vector<ContentError> errors;
    Ref<GameObject> root = ctx.assets().LoadTemplate(asset->asString(), errors);
    if (!root) {
      if (errors.empty()) ctx.Error(*asset, "missing template \"" + asset->asString() + "\"");
      for (ContentError& e : errors)
        if (e.line == 0 && e.file == asset->asString()) {
          ctx.Error(*asset, e.message);  // the file itself is missing: say where it was asked for
          e.message.clear();
        }
      std::vector<ContentError> rest;
      for (ContentError& e : errors)
        if (!e.message.empty()) rest.push_back(e);
      ctx.Merge(rest);
      if (!rest.empty()) ctx.Error(*asset, "template \"" + asset->asString() + "\" failed to load");
      return false;
    }
    assign(root.Get(), v, {}, ctx);
    return true;
  }
  const JsonValue* id = v.Find("ref");
  if (!id) {
    ctx.Error(v, "expected a reference {\"ref\": id}");
    return false;
  }
  if (!id->isString()) {
    auto s = ctx.Key("ref");
    ctx.Error(*id, std::string("expected an id string, got ") + id->KindName());
    return false;
  }
  ctx.OnlyKeys(v, {"ref", "component"}, "a reference");
  std::string component;
  if (const JsonValue* c = v.Find("component")) {
    auto s = ctx.Key("component");
    if (!allowComponent) {
      // Silently ignoring it would hide a reference that means something else.
      ctx.Error(*c, "a reference to an object names no component");
      return false;
    }
    if (!c->isString()) {
      ctx.Error(*c, "expected a component type name");
      return false;
    }
    component = c->asString();
  }
  JsonValue at = v;  // kept for the resolver's messages
  // The callback outlives this call, so assign, component and at are captured by value. Whatever
  // assign itself points to is not kept alive by this and must still exist when the reference is
  // resolved.
  ctx.DeferRef(v, id->asString(), [assign, component, at](GameObject& target, ReadContext& c) {
    assign(&target, at, component, c);
  });
  return true;
}

// Starts from the field's own type and lets a name given in content replace it. The name has to be
// a component type that is the wanted one or derives from it, since the caller casts the result to
// the field's type. wanted may be null, when the field's type is not registered; without a name
// that ends in an error.
Component* FindComponent(GameObject& object, const TypeInfo* wanted, const std::string& named,
                         ReadContext& ctx, const JsonValue& at) {
  const TypeInfo* type = wanted;
  if (!named.empty()) {
    const TypeInfo* n = ctx.types().Find(named);
    if (!n || n->kind != TypeKind::Component) {
      ctx.Error(at, "unknown component type \"" + named + "\"");
      return nullptr;
    }
    if (wanted && !n->IsA(*wanted)) {
      ctx.Error(at, named + " is not a " + wanted->name);
      return nullptr;
    }
    type = n;
  }
  if (!type || !type->findOn) {
    ctx.Error(at, "reference to an unregistered component type");
    return nullptr;
  }
  Component* c = type->findOn(object);
  if (!c) ctx.Error(at, "object \"" + object.name() + "\" has no " + type->name + " component");
  return c;
}

std::shared_ptr<Asset> ReadAsset(const JsonValue& v, ReadContext& ctx) {
  const JsonValue* path = v.isObject() ? v.Find("asset") : nullptr;
  if (!path || !path->isString()) {
    ctx.Error(v, "expected an asset reference {\"asset\": path}");
    return nullptr;
  }
  ctx.OnlyKeys(v, {"asset"}, "an asset reference");
  std::vector<ContentError> errors;
  std::shared_ptr<Asset> a = ctx.assets().Load(path->asString(), errors);
  if (!a) {
    bool missing = !errors.empty() && errors.front().line == 0;
    if (missing || errors.empty()) {
      ctx.Error(*path, errors.empty() ? "missing asset \"" + path->asString() + "\""
                                      : ctx.assets().AsAsked(path->asString(), errors.front()));
    } else {
      ctx.Merge(errors);
      ctx.Error(*path, "asset \"" + path->asString() + "\" failed to load");
    }
  }
  return a;
}

// Needs call to be an object that has both "component" and "method", since they are used without a
// null check; ReadContentEvent makes sure of that first. type and m are set as soon as they are
// looked up, so they may hold a value, or null, after a failure.
bool ReadMethodCall(const JsonValue& call, ReadContext& ctx, const TypeInfo*& type,
                    const MethodInfo*& m, std::vector<ArgValue>& args) {
  const JsonValue* comp = call.Find("component");
  const JsonValue* method = call.Find("method");
  const JsonValue* given = call.Find("args");
  if (!comp->isString() || !method->isString()) {
    ctx.Error(!comp->isString() ? *comp : *method, "expected a name");
    return false;
  }
  type = ctx.types().Find(comp->asString());
  if (!type || (type->kind != TypeKind::Component && type->kind != TypeKind::Object)) {
    auto s = ctx.Key("component");
    ctx.Error(*comp, "unknown component type \"" + comp->asString() + "\"");
    return false;
  }
  m = type->FindMethod(method->asString());
  if (!m) {
    auto s = ctx.Key("method");
    ctx.Error(*method,
              type->name + " has no content-callable method \"" + method->asString() + "\"");
    return false;
  }
  // Absent "args" counts as no arguments. SIZE_MAX stands for a value that is not an array, which
  // keeps it apart from every real count until the next test reports it.
  size_t count = given ? (given->isArray() ? given->items().size() : SIZE_MAX) : 0;
  if (count == SIZE_MAX) {
    auto s = ctx.Key("args");
    ctx.Error(*given, "expected an array of arguments");
    return false;
  }
  if (count != m->params.size()) {
    auto s = ctx.Key("args");
    ctx.Error(given ? *given : call, type->name + "." + m->name + " takes " +
                                         std::to_string(m->params.size()) + " argument(s), got " +
                                         std::to_string(count));
    return false;
  }
  // Sized before parsing because an argument may queue a deferred reference that points into args;
  // growing the vector afterwards would leave that pointer dangling.
  args.resize(count);
  bool ok = true;
  for (size_t a = 0; a < count; ++a) {
    auto s = ctx.Key("args");
    auto si = ctx.Index(a);
    ok = m->params[a].parse(given->items()[a], args[a], ctx) && ok;
  }
  return ok;
}

// Clears the old calls first, so null gives an event without calls. A faulty call does not stop
// the loop, and the calls after it are still checked.
bool ReadContentEvent(ContentEvent& out, const JsonValue& v, ReadContext& ctx) {
  out.calls.clear();
  if (v.isNull()) return true;
  if (!v.isArray()) {
    ctx.Error(v, std::string("expected an array of calls, got ") + v.KindName());
    return false;
  }
  out.calls.reserve(v.items().size());  // deferred references point into the calls
  bool ok = true;
  for (size_t i = 0; i < v.items().size(); ++i) {
    auto scope = ctx.Index(i);
    const JsonValue& call = v.items()[i];
    if (!call.isObject()) {
      ctx.Error(call, std::string("expected a call object, got ") + call.KindName());
      ok = false;
      continue;
    }
    ctx.OnlyKeys(call, {"target", "component", "method", "args"}, "a call");
    const JsonValue* target = call.Find("target");
    const JsonValue* comp = call.Find("component");
    const JsonValue* method = call.Find("method");
    if (!target || !comp || !method) {
      ctx.Error(call, "a call needs \"target\", \"component\" and \"method\"");
      ok = false;
      continue;
    }
    // At most one call is added per array item, so the space reserved above suffices and the slot
    // pointers taken below stay valid.
    out.calls.emplace_back();
    ContentEvent::Call& c = out.calls.back();
    // A refused call stays in the list: its arguments may hold deferred
    // references into it. The load fails anyway.
    if (!ReadMethodCall(call, ctx, c.type, c.method, c.args)) {
      ok = false;
      continue;
    }
    ContentEvent::Call* slot = &c;
    const TypeInfo* type = c.type;
    auto ts = ctx.Key("target");
    ok = ReadRef(
             *target, ctx, false,
             [slot, type](GameObject* g, const JsonValue& at, const std::string&, ReadContext& rc) {
               // ReadRef accepts null and passes it on at once; the null target is refused after
               // the ReadRef call, where the loop can also clear ok.
               if (!g) return;
               // Only a component call has to find its component on the target; a method of an
               // Object type is called on the object itself and needs none.
               if (type->kind == TypeKind::Component && !type->findOn(*g)) {
                 rc.Error(at, "object \"" + g->name() + "\" has no " + type->name + " component");
                 return;
               }
               slot->target = g->id();
             },
             false) &&  // the call's own "component" names the component
         ok;
    if (target->isNull()) {
      ctx.Error(*target, "a call needs a target object");
      ok = false;
    }
  }
  return ok;
}

}  // namespace boxer::codec_detail

namespace boxer {

// Reads the hex form by pairs of digits, and anything but a string through ReadFloats. out is
// written only once the whole value has been accepted.
bool Codec<Color>::Read(Color& out, const JsonValue& v, ReadContext& ctx) {
  if (v.isString()) {
    const std::string& s = v.asString();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    bool ok = s.size() == 7 || s.size() == 9;
    ok = ok && s[0] == '#';
    float ch[4] = {1, 1, 1, 1};
    // Steps over the digit pairs after the #, with (i - 1) / 2 as the channel. In "#FF8000", i is
    // 1, 3 and 5 and gives 255, 128 and 0, so 1.0, about 0.502 and 0; alpha keeps its starting 1.
    // The length test above guarantees that s[i + 1] exists.
    for (size_t i = 1; ok && i < s.size(); i += 2) {
      int hi = hex(s[i]), lo = hex(s[i + 1]);
      if (hi < 0 || lo < 0)
        ok = false;
      else
        ch[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
      ctx.Error(v, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
      return false;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (!codec_detail::ReadFloats(v, ctx, f, 3, 4, "a colour [r, g, b(, a)] or \"#RRGGBB\"", &n))
    return false;
  out = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  return true;
}

}  // namespace boxer
