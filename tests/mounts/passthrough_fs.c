/* passthrough_fs [--locks] [--fsync-ms N] <backing folder> <mount point>
 *
 * Mirrors a folder onto a mount point as a local file system would, but for
 * what a network home may do and a test controls:
 *  - locks: with --locks, flock() and fcntl() locks work on the files as on
 *    the backing folder; otherwise every lock request fails with ENOLCK, as
 *    on an NFS home mounted without its lock service. SIGUSR1 makes them
 *    fail from then on, SIGUSR2 work, as a lock service that stops or
 *    comes back; each change is acknowledged on standard output ("locks
 *    fail", "locks work") once it holds.
 *  - fsync: with --fsync-ms, each fsync() of a file first waits that long,
 *    as on a loaded disk or a late server; the other operations go on
 *    meanwhile.
 * Stays in the foreground until unmounted or sent SIGTERM, then exits 0.
 */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

/* The library hands every operation more than a pass-through needs. */
#pragma GCC diagnostic ignored "-Wunused-parameter"

/* Every path is looked up relative to the backing folder, so that no path
 * is ever joined by hand. */
static int backing = -1;

/* What the test controls: changed by signals, read by every worker. */
static volatile sig_atomic_t locksWork;
static int fsyncMs;
/* Readable once the program ends, so that a wait in fsync ends too. */
static int ending[2] = {-1, -1};

static const char *rel(const char *path)
{
    return path[1] ? path + 1 : ".";
}

static int result(int status)
{
    return status == -1 ? -errno : 0;
}

static int opened(int fd, struct fuse_file_info *fi)
{
    if (fd == -1)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static DIR *dirOf(struct fuse_file_info *fi)
{
    return (DIR *)(uintptr_t)fi->fh;
}

static void *passthrough_init(struct fuse_conn_info *conn, struct fuse_config *cfg)
{
    /* Without these the kernel keeps locks to itself and grants them. */
    conn->want |= conn->capable & (FUSE_CAP_FLOCK_LOCKS | FUSE_CAP_POSIX_LOCKS);
    /* Real inode numbers and nothing cached: stats must read as on a local
     * disk. A file removed while open is renamed aside by the library until
     * closed (see readdir), which keeps fstat() on it working. */
    cfg->use_ino = 1;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return NULL;
}

static int passthrough_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    return result(fi ? fstat(fi->fh, st) : fstatat(backing, rel(path), st, AT_SYMLINK_NOFOLLOW));
}

static int passthrough_readlink(const char *path, char *buf, size_t size)
{
    const ssize_t n = readlinkat(backing, rel(path), buf, size - 1);
    if (n == -1)
        return -errno;
    buf[n] = '\0';
    return 0;
}

static int passthrough_opendir(const char *path, struct fuse_file_info *fi)
{
    const int fd = openat(backing, rel(path), O_RDONLY | O_DIRECTORY);
    DIR *dir = fd == -1 ? NULL : fdopendir(fd);
    if (!dir) {
        const int error = errno;
        if (fd != -1)
            close(fd);
        return -error;
    }
    fi->fh = (uintptr_t)dir;
    return 0;
}

/* The whole listing at once, offsets left to the library: a rewind asks
 * for it from the start again. The files the library keeps aside for
 * removed files still open are left out, as they are gone on a local disk. */
static int passthrough_readdir(const char *path, void *buf, fuse_fill_dir_t filler, off_t offset,
                            struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    rewinddir(dirOf(fi));
    for (;;) {
        errno = 0;
        const struct dirent *entry = readdir(dirOf(fi));
        if (!entry)
            return -errno;
        if (strncmp(entry->d_name, ".fuse_hidden", 12) == 0)
            continue;
        struct stat st = {.st_ino = entry->d_ino, .st_mode = (mode_t)DTTOIF(entry->d_type)};
        if (filler(buf, entry->d_name, &st, 0, 0))
            return 0;
    }
}

static int passthrough_fsyncdir(const char *path, int datasync, struct fuse_file_info *fi)
{
    return result(fsync(dirfd(dirOf(fi))));
}

static int passthrough_releasedir(const char *path, struct fuse_file_info *fi)
{
    closedir(dirOf(fi));
    return 0;
}

static int passthrough_truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    if (fi)
        return result(ftruncate(fi->fh, size));
    const int fd = openat(backing, rel(path), O_WRONLY);
    if (fd == -1)
        return -errno;
    const int status = result(ftruncate(fd, size));
    close(fd);
    return status;
}

static int passthrough_read(const char *path, char *buf, size_t size, off_t offset, struct fuse_file_info *fi)
{
    const ssize_t n = pread(fi->fh, buf, size, offset);
    return n == -1 ? -errno : (int)n;
}

static int passthrough_write(const char *path, const char *buf, size_t size, off_t offset, struct fuse_file_info *fi)
{
    const ssize_t n = pwrite(fi->fh, buf, size, offset);
    return n == -1 ? -errno : (int)n;
}

static int passthrough_release(const char *path, struct fuse_file_info *fi)
{
    close(fi->fh);
    return 0;
}

/* Locks as the backing folder has them, each open of ours its own
 * descriptor there, or what a missing lock service answers. */
static int passthrough_lock(const char *path, struct fuse_file_info *fi, int cmd, struct flock *lock)
{
    if (!locksWork)
        return -ENOLCK;
    /* Owned by the open file, as flock()'s, rather than by this process. */
    const int own = cmd == F_GETLK ? F_OFD_GETLK : cmd == F_SETLKW ? F_OFD_SETLKW : F_OFD_SETLK;
    lock->l_pid = 0;
    return result(fcntl((int)fi->fh, own, lock));
}

static int passthrough_flock(const char *path, struct fuse_file_info *fi, int op)
{
    if (!locksWork)
        return -ENOLCK;
    return result(flock((int)fi->fh, op));
}

/* The others pass the call on to the backing folder as it comes. */
static int passthrough_access(const char *path, int mask)
{
    return result(faccessat(backing, rel(path), mask, 0));
}
static int passthrough_mknod(const char *path, mode_t mode, dev_t rdev)
{
    return result(mknodat(backing, rel(path), mode, rdev));
}
static int passthrough_mkdir(const char *path, mode_t mode)
{
    return result(mkdirat(backing, rel(path), mode));
}
static int passthrough_unlink(const char *path)
{
    return result(unlinkat(backing, rel(path), 0));
}
static int passthrough_rmdir(const char *path)
{
    return result(unlinkat(backing, rel(path), AT_REMOVEDIR));
}
static int passthrough_symlink(const char *target, const char *path)
{
    return result(symlinkat(target, backing, rel(path)));
}
static int passthrough_rename(const char *from, const char *to, unsigned int flags)
{
    return result(renameat2(backing, rel(from), backing, rel(to), flags));
}
static int passthrough_link(const char *from, const char *to)
{
    return result(linkat(backing, rel(from), backing, rel(to), 0));
}
static int passthrough_chmod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    return result(fi ? fchmod(fi->fh, mode) : fchmodat(backing, rel(path), mode, 0));
}
static int passthrough_chown(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    return result(fi ? fchown(fi->fh, uid, gid) : fchownat(backing, rel(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}
static int passthrough_utimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    return result(fi ? futimens(fi->fh, times) : utimensat(backing, rel(path), times, AT_SYMLINK_NOFOLLOW));
}
static int passthrough_create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    return opened(openat(backing, rel(path), fi->flags | O_CREAT, mode), fi);
}
static int passthrough_open(const char *path, struct fuse_file_info *fi)
{
    return opened(openat(backing, rel(path), fi->flags), fi);
}
static int passthrough_statfs(const char *path, struct statvfs *st)
{
    return result(fstatvfs(backing, st));
}
static int passthrough_fsync(const char *path, int datasync, struct fuse_file_info *fi)
{
    if (fsyncMs > 0) {
        struct pollfd end = {.fd = ending[0], .events = POLLIN};
        poll(&end, 1, fsyncMs);
    }
    return result(datasync ? fdatasync(fi->fh) : fsync(fi->fh));
}

static const struct fuse_operations operations = {
    .init = passthrough_init,         .getattr = passthrough_getattr, .access = passthrough_access,
    .readlink = passthrough_readlink, .opendir = passthrough_opendir, .readdir = passthrough_readdir,
    .fsyncdir = passthrough_fsyncdir, .releasedir = passthrough_releasedir, .mknod = passthrough_mknod,
    .mkdir = passthrough_mkdir,       .unlink = passthrough_unlink,   .rmdir = passthrough_rmdir,
    .symlink = passthrough_symlink,   .rename = passthrough_rename,   .link = passthrough_link,
    .chmod = passthrough_chmod,       .chown = passthrough_chown,     .truncate = passthrough_truncate,
    .utimens = passthrough_utimens,   .create = passthrough_create,   .open = passthrough_open,
    .read = passthrough_read,         .write = passthrough_write,     .statfs = passthrough_statfs,
    .fsync = passthrough_fsync,       .release = passthrough_release, .lock = passthrough_lock,
    .flock = passthrough_flock,
};

/* Set by the first SIGTERM, SIGINT or SIGHUP: the loop then ends as asked,
 * whatever the read it was waiting in answers. */
static struct fuse *instance;
static volatile sig_atomic_t ended;

static void end(int signal)
{
    ended = 1;
    const char byte = 1;
    (void)!write(ending[1], &byte, 1);
    fuse_exit(instance);
}

static void switchLocks(int signal)
{
    static const char fail[] = "locks fail\n";
    static const char work[] = "locks work\n";
    locksWork = signal == SIGUSR2;
    (void)!(locksWork ? write(STDOUT_FILENO, work, sizeof work - 1) : write(STDOUT_FILENO, fail, sizeof fail - 1));
}

static int usage(const char *program)
{
    fprintf(stderr, "usage: %s [--locks] [--fsync-ms N] <backing folder> <mount point>\n", program);
    return 2;
}

int main(int argc, char **argv)
{
    int next = 1;
    for (; next < argc && strncmp(argv[next], "--", 2) == 0; ++next) {
        if (strcmp(argv[next], "--locks") == 0)
            locksWork = 1;
        else if (strcmp(argv[next], "--fsync-ms") == 0 && next + 1 < argc)
            fsyncMs = atoi(argv[++next]);
        else
            return usage(argv[0]);
    }
    if (argc - next != 2)
        return usage(argv[0]);
    backing = open(argv[next], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (backing == -1 || pipe2(ending, O_CLOEXEC) != 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[next], strerror(errno));
        return 1;
    }
    /* The kernel checks permissions from the modes, as on a local disk. */
    char *options[] = {argv[0], "-o", "default_permissions,fsname=passthrough,subtype=passthrough", NULL};
    struct fuse_args args = FUSE_ARGS_INIT(3, options);
    instance = fuse_new(&args, &operations, sizeof operations, NULL);
    if (!instance || fuse_mount(instance, argv[next + 1]) != 0)
        return 1;
    /* Without SA_RESTART, so that the signal breaks the loop's wait. */
    const struct sigaction action = {.sa_handler = end};
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
    const struct sigaction switching = {.sa_handler = switchLocks, .sa_flags = SA_RESTART};
    sigaction(SIGUSR1, &switching, NULL);
    sigaction(SIGUSR2, &switching, NULL);
    signal(SIGPIPE, SIG_IGN);
    /* Several threads: a slow fsync holds only its caller, and the
     * operations share nothing but descriptors of their own. */
    const int status = fuse_loop_mt(instance, 0);
    fuse_unmount(instance);
    fuse_destroy(instance);
    fuse_opt_free_args(&args);
    return status == 0 || ended ? 0 : 1;
}
