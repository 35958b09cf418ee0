// JSON Schema documents describing one entry of the fs and shell services'
// global scopes. The structure is parsed from compiled-in text; descriptions
// that list the base-directory variables are filled in from one table.

#include <string>

#include "manifest_rules.h"

namespace brevantel::config::detail {
namespace {

// The variables a path pattern may begin with, in the order the schemas list them.
constexpr std::string_view kBaseDirectoryVariables[] = {
    "$AUDIO",    "$CACHE",        "$CONFIG",   "$DATA",  "$LOCALDATA", "$DESKTOP", "$DOCUMENT",
    "$DOWNLOAD", "$EXE",          "$FONT",     "$HOME",  "$PICTURE",   "$PUBLIC",  "$RUNTIME",
    "$TEMPLATE", "$VIDEO",        "$RESOURCE", "$APP",   "$LOG",       "$TEMP",    "$APPCONFIG",
    "$APPDATA",  "$APPLOCALDATA", "$APPCACHE", "$APPLOG"};

// Builds the list as "`$AUDIO`, `$CACHE`, ..." in table order. With true it names 25 variables,
// with false 24.
std::string variable_list(bool with_app) {
    std::string list;
    for (std::string_view variable : kBaseDirectoryVariables) {
        // The comparison is on the whole name, so `$APPCONFIG`, `$APPDATA` and the other longer
        // names stay in the list.
        if (!with_app && variable == "$APP") continue;
        if (!list.empty()) list += ", ";
        list += "`" + std::string(variable) + "`";
    }
    return list;
}

// An entry is either a bare path string or an object with a path. fs_scope_entry_schema reaches
// these forms by position, string first and object second, so reordering them means changing the
// indices there. The object form does not forbid further properties.
constexpr std::string_view kFsSchema = R"json({
  "$schema": "http://json-schema.org/draft-07/schema#",
  "title": "FsScopeEntry",
  "description": "FS scope entry.",
  "anyOf": [
    {"type": "string"},
    {"type": "object", "required": ["path"], "properties": {"path": {"type": "string"}}}
  ]
})json";

// An entry has either cmd or sidecar. Both forms set additionalProperties to false, so an object
// carrying both keys fits neither. The args reference sits inside allOf because draft-07 ignores
// keywords placed beside $ref, and shell_scope_entry_schema later adds a description at that
// level.
constexpr std::string_view kShellSchema = R"json({
  "$schema": "http://json-schema.org/draft-07/schema#",
  "title": "ShellScopeEntry",
  "description": "Shell scope entry.",
  "anyOf": [
    {
      "type": "object",
      "required": ["cmd", "name"],
      "properties": {
        "args": {"allOf": [{"$ref": "#/definitions/ShellScopeEntryAllowedArgs"}]},
        "cmd": {"type": "string"},
        "name": {"type": "string"}
      },
      "additionalProperties": false
    },
    {
      "type": "object",
      "required": ["name", "sidecar"],
      "properties": {
        "args": {"allOf": [{"$ref": "#/definitions/ShellScopeEntryAllowedArgs"}]},
        "name": {"type": "string"},
        "sidecar": {"description": "Whether the entry is a sidecar command.", "type": "boolean"}
      },
      "additionalProperties": false
    }
  ],
  "definitions": {
    "ShellScopeEntryAllowedArgs": {
      "description": "The arguments a page may pass to a configured command.",
      "anyOf": [
        {"description": "true allows any arguments, false allows none.", "type": "boolean"},
        {
          "description": "Exactly these arguments are valid.",
          "type": "array",
          "items": {"$ref": "#/definitions/ShellScopeEntryAllowedArg"}
        }
      ]
    },
    "ShellScopeEntryAllowedArg": {
      "description": "One argument of a configured command.",
      "anyOf": [
        {"description": "A fixed argument passed in its position.", "type": "string"},
        {
          "description": "An argument the page passes, checked against a regular expression.",
          "type": "object",
          "required": ["validator"],
          "properties": {
            "raw": {
              "description": "Use the validator unanchored, exactly as written.",
              "default": false,
              "type": "boolean"
            },
            "validator": {
              "description": "A regular expression the value passed from the page must match; it is anchored to the whole value unless `raw` is set.",
              "type": "string"
            }
          },
          "additionalProperties": false
        }
      ]
    }
  }
})json";

}  // namespace

// Parses the text anew on each call and returns an independent document. Malformed schema text
// would make parse throw here, at run time, not at compile time.
nlohmann::json fs_scope_entry_schema() {
    nlohmann::json schema = nlohmann::json::parse(kFsSchema);
    const std::string path_text =
        "A path the web view may access through the file-system service. It may begin with a "
        "variable that "
        "resolves to a system base directory: " +
        variable_list(true) + ".";
    // Both forms carry the same text because a bare string means the same as the path property.
    // The non-const operator[] of nlohmann::json creates what it does not find, so a wrong key or
    // index would add stray nodes instead of failing.
    schema["anyOf"][0]["description"] = path_text;
    schema["anyOf"][1]["properties"]["path"]["description"] = path_text;
    return schema;
}

// Adds the descriptions that the two forms share in a loop, then the one that belongs to cmd
// alone.
nlohmann::json shell_scope_entry_schema() {
    nlohmann::json schema = nlohmann::json::parse(kShellSchema);
    const std::string name_text =
        "The name the page uses for this configuration when it calls the command; it maps to the "
        "program and its "
        "allowed arguments.";
    const std::string args_text = "The arguments allowed for the command.";
    // The loop variable has to be a reference; with a copy the descriptions would be lost.
    for (nlohmann::json& form : schema["anyOf"]) {
        form["properties"]["name"]["description"] = name_text;
        form["properties"]["args"]["description"] = args_text;
    }
    // Index 0 is the cmd form, the only one with this property. Its list is built without `$APP`,
    // unlike the one for fs paths.
    schema["anyOf"][0]["properties"]["cmd"]["description"] =
        "The program to run. It may begin with a variable that resolves to a system base "
        "directory: " +
        variable_list(false) + ".";
    return schema;
}

}  // namespace brevantel::config::detail
