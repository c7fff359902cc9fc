// Runs before the game: the data folder /data lives in the browser's
// IndexedDB. It is read in before main starts, and written back after every
// committed save: at most one write-back is in flight, and saves made while
// one runs are merged into the next.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vantel-data');
  FS.syncfs(true, function (error) {
    if (error) Module.vantelStorageFailed('the browser refused to read the stored game (' + error + ')');
    removeRunDependency('vantel-data');
  });
});

Module.vantelSync = (function () {
  var inFlight = false, again = false;
  function run() {
    inFlight = true;
    again = false;
    FS.syncfs(false, function (error) {
      inFlight = false;
      if (error) Module.vantelStorageFailed('the browser refused to store the game (' + error + ')');
      else Module.vantelStorageProblem = '';
      if (again) run();
    });
  }
  return function () {
    if (inFlight) again = true;
    else run();
  };
})();

Module.vantelStorageProblem = '';
Module.vantelStorageFailed = function (why) {
  Module.vantelStorageProblem = why;
  if (Module.onStorageProblem) Module.onStorageProblem(why);
};
