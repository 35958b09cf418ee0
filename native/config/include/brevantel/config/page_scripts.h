#pragma once

// The five services' page scripts, in the order the pages get them: dialog,
// fs, shell, sql, store. Each is one statement that, when the page has the
// bridge global `window.__BREVANTEL__`, defines a read-only property named
// after the service whose value is the service's page interface; every
// function sends `__BREVANTEL__.core.invoke("plugin:<service>|<command>", {...})`.
//
// Commands and argument keys the services receive:
//   dialog: ask, confirm {message, title, kind, okLabel, cancelLabel};
//           message {message, title, kind, okLabel}; open, save {options}
//   sql:    load {db}; execute, select {db, query, values}; close {db}
//   shell:  open {path, with}; execute, spawn {program, args, options};
//           stdin_write {pid, buffer}; kill {cmd: "killChild", pid}
//   fs:     copy_file {fromPath, toPath, options}; create, exists, lstat, stat,
//           mkdir, open, read_dir, read_file, read_text_file,
//           read_text_file_lines, remove, size {path, options};
//           rename {oldPath, newPath, options}; truncate {path, len, options};
//           write_file, write_text_file {path, data, options};
//           watch {paths, options}; unwatch {rid}; read_text_file_lines_next,
//           fstat {rid}; read {rid, len}; write {rid, data};
//           seek {rid, offset, whence}; ftruncate {rid, len}
//   store:  load {path, options}; get_store {path}; set {rid, key, value};
//           get, has, delete {rid, key}; clear, reset, keys, values, entries,
//           length, reload, save {rid}
//   resources (handles of fs and store): close {rid}

#include <span>
#include <string_view>

namespace brevantel::config {

struct ServicePageScript {
    std::string_view service;
    std::string_view source;
};

// The scripts in page order; the texts live in the program's read-only data.
std::span<const ServicePageScript> service_page_scripts();

}  // namespace brevantel::config
