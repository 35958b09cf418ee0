// WebKit's media player loads only blob, data, file, http and https
// addresses, so a sound of the pages' own origin would fail. Same-origin
// sources are fetched once, kept as blob addresses and handed to the player;
// play() waits until the element has its blob.
(function () {
    "use strict";
    if (!window.HTMLMediaElement || window.__brevantelMediaShim) {
        return;
    }
    Object.defineProperty(window, "__brevantelMediaShim", { value: true });

    const proto = HTMLMediaElement.prototype;
    const srcProperty = Object.getOwnPropertyDescriptor(proto, "src");
    const originalPlay = proto.play;
    const NativeAudio = window.Audio;
    const blobByUrl = new Map();
    const pendingSource = new WeakMap();
    const playerSchemes = ["blob:", "data:", "file:", "http:", "https:"];

    function needsBlob(url) {
        return url.origin === location.origin && !playerSchemes.includes(url.protocol);
    }

    function blobAddress(href) {
        let address = blobByUrl.get(href);
        if (!address) {
            address = fetch(href)
                .then(function (response) {
                    if (!response.ok) {
                        throw new Error("cannot load media " + href + ": status " + response.status);
                    }
                    return response.blob();
                })
                .then(function (blob) { return URL.createObjectURL(blob); });
            // A failed load may succeed later; do not keep the failure.
            address.catch(function () { blobByUrl.delete(href); });
            blobByUrl.set(href, address);
        }
        return address;
    }

    function setSource(element, value) {
        let url;
        try {
            url = new URL(String(value), document.baseURI);
        } catch (notUrl) {
            srcProperty.set.call(element, value);
            return;
        }
        if (!needsBlob(url)) {
            pendingSource.delete(element);
            srcProperty.set.call(element, value);
            return;
        }
        const loaded = blobAddress(url.href).then(function (address) {
            // A later src assignment wins over this one.
            if (pendingSource.get(element) === loaded) {
                srcProperty.set.call(element, address);
                pendingSource.delete(element);
            }
        });
        pendingSource.set(element, loaded);
    }

    Object.defineProperty(proto, "src", {
        configurable: true,
        enumerable: srcProperty.enumerable,
        get: function () { return srcProperty.get.call(this); },
        set: function (value) { setSource(this, value); },
    });

    proto.play = function () {
        const loaded = pendingSource.get(this);
        if (!loaded) {
            return originalPlay.call(this);
        }
        const element = this;
        return loaded.then(function () { return originalPlay.call(element); });
    };

    function Audio(src) {
        const element = new NativeAudio();
        if (src !== undefined) {
            element.src = src;
        }
        return element;
    }
    Audio.prototype = NativeAudio.prototype;
    window.Audio = Audio;
})();
