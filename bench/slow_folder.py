#!/usr/bin/env python3
"""A folder seen through a FUSE mount that waits before every file operation,
as a home folder on a school's network server answers.

    slow_folder.py SOURCE MOUNTPOINT [--delay SECONDS]

Runs in the foreground until unmounted (fusermount -u MOUNTPOINT, or umount as
root) or interrupted. Needs python3-fusepy and /dev/fuse.
"""

import argparse
import errno
import os
import time

try:
    from fuse import FUSE, FuseOSError, Operations
except ImportError:  # Debian's python3-fusepy names the module after the package
    from fusepy import FUSE, FuseOSError, Operations


class SlowPassthrough(Operations):
    """Every operation on MOUNTPOINT/path is done on SOURCE/path after the delay."""

    def __init__(self, source, delay):
        self.source = source
        self.delay = delay

    def __call__(self, operation, *arguments):
        time.sleep(self.delay)
        if not hasattr(self, operation):
            raise FuseOSError(errno.EFAULT)
        try:
            return getattr(self, operation)(*arguments)
        except OSError as error:
            raise FuseOSError(error.errno) from error

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def access(self, path, mode):
        if not os.access(self._real(path), mode):
            raise FuseOSError(errno.EACCES)

    def getattr(self, path, fh=None):
        st = os.lstat(self._real(path))
        return {key: getattr(st, key) for key in (
            "st_atime", "st_ctime", "st_gid", "st_mode", "st_mtime", "st_nlink", "st_size",
            "st_uid")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def readlink(self, path):
        return os.readlink(self._real(path))

    def statfs(self, path):
        st = os.statvfs(self._real(path))
        return {key: getattr(st, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files",
            "f_flag", "f_frsize", "f_namemax")}

    def mkdir(self, path, mode):
        os.mkdir(self._real(path), mode)

    def rmdir(self, path):
        os.rmdir(self._real(path))

    def unlink(self, path):
        os.unlink(self._real(path))

    def rename(self, old, new):
        os.rename(self._real(old), self._real(new))

    def chmod(self, path, mode):
        os.chmod(self._real(path), mode)

    def chown(self, path, uid, gid):
        os.chown(self._real(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self._real(path), times)

    def truncate(self, path, length, fh=None):
        with open(self._real(path), "r+b") as target:
            target.truncate(length)

    def open(self, path, flags):
        return os.open(self._real(path), flags)

    def create(self, path, mode, fi=None):
        return os.open(self._real(path), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, mode)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        return os.pwrite(fh, data, offset)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        os.fsync(fh)

    def release(self, path, fh):
        os.close(fh)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("source")
    parser.add_argument("mountpoint")
    parser.add_argument("--delay", type=float, default=0.2, help="seconds before each operation")
    arguments = parser.parse_args()
    FUSE(SlowPassthrough(os.path.realpath(arguments.source), arguments.delay),
         arguments.mountpoint, foreground=True, nothreads=True)


if __name__ == "__main__":
    main()
