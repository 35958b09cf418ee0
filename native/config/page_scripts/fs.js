// Page interface of the file-system service. Paths may be relative to a base
// directory given as options.baseDir.
(function (bridge) {
  if (!bridge) return;
  const invoke = (command, args) => bridge.core.invoke("plugin:fs|" + command, args);
  const bytes = (data) => (typeof data === "string" ? data : Array.from(data));

  const BaseDirectory = Object.freeze({
    Audio: 1, Cache: 2, Config: 3, Data: 4, LocalData: 5, Desktop: 6, Document: 7, Download: 8,
    Executable: 9, Font: 10, Home: 11, Picture: 12, Public: 13, Runtime: 14, Template: 15, Video: 16,
    Resource: 17, App: 18, Log: 19, Temp: 20, AppConfig: 21, AppData: 22, AppLocalData: 23, AppCache: 24,
    AppLog: 25,
  });
  const SeekMode = Object.freeze({ Start: 0, Current: 1, End: 2 });

  // An open file; closing it releases the service's handle.
  class FileHandle {
    constructor(rid) {
      this.rid = rid;
    }
    async read(buffer) {
      const data = await invoke("read", { rid: this.rid, len: buffer.byteLength });
      const got = Array.isArray(data) ? data : [];
      buffer.set(got.slice(0, buffer.byteLength));
      return got.length === 0 ? null : got.length;
    }
    write(data) {
      return invoke("write", { rid: this.rid, data: bytes(data) });
    }
    seek(offset, whence) {
      return invoke("seek", { rid: this.rid, offset, whence });
    }
    stat() {
      return invoke("fstat", { rid: this.rid });
    }
    truncate(len) {
      return invoke("ftruncate", { rid: this.rid, len });
    }
    close() {
      return bridge.core.invoke("plugin:resources|close", { rid: this.rid });
    }
  }

  const withPath = (command) => (path, options) => invoke(command, { path, options });

  async function open(path, options) {
    return new FileHandle(await invoke("open", { path, options }));
  }
  async function create(path, options) {
    return new FileHandle(await invoke("create", { path, options }));
  }
  async function readTextFileLines(path, options) {
    const rid = await invoke("read_text_file_lines", { path, options });
    return {
      [Symbol.asyncIterator]() {
        return {
          async next() {
            const line = await invoke("read_text_file_lines_next", { rid });
            return line === null || line === undefined ? { done: true, value: undefined } : { done: false, value: line };
          },
        };
      },
    };
  }
  // Watching answers a function that stops the watch.
  async function watchWith(paths, options) {
    const rid = await invoke("watch", { paths: Array.isArray(paths) ? paths : [paths], options });
    return () => invoke("unwatch", { rid });
  }

  const fs = Object.freeze({
    BaseDirectory,
    SeekMode,
    FileHandle,
    copyFile: (fromPath, toPath, options) => invoke("copy_file", { fromPath, toPath, options }),
    create,
    exists: withPath("exists"),
    lstat: withPath("lstat"),
    mkdir: withPath("mkdir"),
    open,
    readDir: withPath("read_dir"),
    readFile: withPath("read_file"),
    readTextFile: withPath("read_text_file"),
    readTextFileLines,
    remove: withPath("remove"),
    rename: (oldPath, newPath, options) => invoke("rename", { oldPath, newPath, options }),
    size: (path) => invoke("size", { path }),
    stat: withPath("stat"),
    truncate: (path, len, options) => invoke("truncate", { path, len, options }),
    watch: (paths, options = {}) => watchWith(paths, { delayMs: 2000, ...options }),
    watchImmediate: (paths, options = {}) => watchWith(paths, options),
    writeFile: (path, data, options) => invoke("write_file", { path, data: bytes(data), options }),
    writeTextFile: (path, data, options) => invoke("write_text_file", { path, data, options }),
  });
  Object.defineProperty(bridge, "fs", { value: fs, enumerable: true });
})(window.__BREVANTEL__);
