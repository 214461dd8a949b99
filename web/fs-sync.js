// A JavaScript library of the page's build. fsync in the page: a file's data is in memory the
// moment it is written, and the write back to the browser's storage starts at once (index.html
// runs it), without waiting for it. The runtime's own fsync would wait for that write, taking the
// stack apart from wherever the game saves; only the frame loop hands control to the browser.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$FS'],
  fd_sync: function(fd) {
    if (!FS.getStream(fd)) return {{{ cDefine('EBADF') }}};
    if (Module['vantileFileSynced']) Module['vantileFileSynced']();
    return 0;
  },
});
