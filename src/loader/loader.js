// The card pages' splash: a filling bar and "LOADING..." over the loader
// element, with the game (#wrapper) hidden until `time` ms have passed.
function Loader(selector, time) {
  const wait = time === undefined ? 5000 : time;
  const $loader = $(selector);
  const $bar = $('<div class="loader"></div>');
  $loader.append($('<div class="loader-container"></div>').append($bar), $('<div class="loading-text">LOADING...</div>'));
  $("#wrapper").hide();
  $loader.show();
  setTimeout(() => {
    $bar.css("width", "100%");
    $(() => {
      $loader.hide();
      $("#wrapper").show();
    });
  }, wait);
}
