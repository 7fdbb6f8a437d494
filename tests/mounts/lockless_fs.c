/* lockless_fs <backing folder> <mount point>
 *
 * Mirrors a folder onto a mount point as a local file system would, except
 * that every lock request fails with ENOLCK, as on an NFS home mounted
 * without its lock service. The tests keep the program's data folder here to
 * see what it does when it cannot lock its files. Stays in the foreground
 * until unmounted or sent SIGTERM, then exits 0.
 */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

/* The library hands every operation more than a pass-through needs. */
#pragma GCC diagnostic ignored "-Wunused-parameter"

/* Every path is looked up relative to the backing folder, so that no path
 * is ever joined by hand. */
static int backing = -1;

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

static void *lockless_init(struct fuse_conn_info *conn, struct fuse_config *cfg)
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

static int lockless_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    return result(fi ? fstat(fi->fh, st) : fstatat(backing, rel(path), st, AT_SYMLINK_NOFOLLOW));
}

static int lockless_readlink(const char *path, char *buf, size_t size)
{
    const ssize_t n = readlinkat(backing, rel(path), buf, size - 1);
    if (n == -1)
        return -errno;
    buf[n] = '\0';
    return 0;
}

static int lockless_opendir(const char *path, struct fuse_file_info *fi)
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
static int lockless_readdir(const char *path, void *buf, fuse_fill_dir_t filler, off_t offset,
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

static int lockless_fsyncdir(const char *path, int datasync, struct fuse_file_info *fi)
{
    return result(fsync(dirfd(dirOf(fi))));
}

static int lockless_releasedir(const char *path, struct fuse_file_info *fi)
{
    closedir(dirOf(fi));
    return 0;
}

static int lockless_truncate(const char *path, off_t size, struct fuse_file_info *fi)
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

static int lockless_read(const char *path, char *buf, size_t size, off_t offset, struct fuse_file_info *fi)
{
    const ssize_t n = pread(fi->fh, buf, size, offset);
    return n == -1 ? -errno : (int)n;
}

static int lockless_write(const char *path, const char *buf, size_t size, off_t offset, struct fuse_file_info *fi)
{
    const ssize_t n = pwrite(fi->fh, buf, size, offset);
    return n == -1 ? -errno : (int)n;
}

static int lockless_release(const char *path, struct fuse_file_info *fi)
{
    close(fi->fh);
    return 0;
}

/* What the missing lock service answers, to fcntl() and flock() alike. */
static int lockless_lock(const char *path, struct fuse_file_info *fi, int cmd, struct flock *lock)
{
    return -ENOLCK;
}

static int lockless_flock(const char *path, struct fuse_file_info *fi, int op)
{
    return -ENOLCK;
}

/* The others pass the call on to the backing folder as it comes. */
static int lockless_access(const char *path, int mask)
{
    return result(faccessat(backing, rel(path), mask, 0));
}
static int lockless_mknod(const char *path, mode_t mode, dev_t rdev)
{
    return result(mknodat(backing, rel(path), mode, rdev));
}
static int lockless_mkdir(const char *path, mode_t mode)
{
    return result(mkdirat(backing, rel(path), mode));
}
static int lockless_unlink(const char *path)
{
    return result(unlinkat(backing, rel(path), 0));
}
static int lockless_rmdir(const char *path)
{
    return result(unlinkat(backing, rel(path), AT_REMOVEDIR));
}
static int lockless_symlink(const char *target, const char *path)
{
    return result(symlinkat(target, backing, rel(path)));
}
static int lockless_rename(const char *from, const char *to, unsigned int flags)
{
    return result(renameat2(backing, rel(from), backing, rel(to), flags));
}
static int lockless_link(const char *from, const char *to)
{
    return result(linkat(backing, rel(from), backing, rel(to), 0));
}
static int lockless_chmod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    return result(fi ? fchmod(fi->fh, mode) : fchmodat(backing, rel(path), mode, 0));
}
static int lockless_chown(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    return result(fi ? fchown(fi->fh, uid, gid) : fchownat(backing, rel(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}
static int lockless_utimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    return result(fi ? futimens(fi->fh, times) : utimensat(backing, rel(path), times, AT_SYMLINK_NOFOLLOW));
}
static int lockless_create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    return opened(openat(backing, rel(path), fi->flags | O_CREAT, mode), fi);
}
static int lockless_open(const char *path, struct fuse_file_info *fi)
{
    return opened(openat(backing, rel(path), fi->flags), fi);
}
static int lockless_statfs(const char *path, struct statvfs *st)
{
    return result(fstatvfs(backing, st));
}
static int lockless_fsync(const char *path, int datasync, struct fuse_file_info *fi)
{
    return result(datasync ? fdatasync(fi->fh) : fsync(fi->fh));
}

static const struct fuse_operations operations = {
    .init = lockless_init,         .getattr = lockless_getattr, .access = lockless_access,
    .readlink = lockless_readlink, .opendir = lockless_opendir, .readdir = lockless_readdir,
    .fsyncdir = lockless_fsyncdir, .releasedir = lockless_releasedir, .mknod = lockless_mknod,
    .mkdir = lockless_mkdir,       .unlink = lockless_unlink,   .rmdir = lockless_rmdir,
    .symlink = lockless_symlink,   .rename = lockless_rename,   .link = lockless_link,
    .chmod = lockless_chmod,       .chown = lockless_chown,     .truncate = lockless_truncate,
    .utimens = lockless_utimens,   .create = lockless_create,   .open = lockless_open,
    .read = lockless_read,         .write = lockless_write,     .statfs = lockless_statfs,
    .fsync = lockless_fsync,       .release = lockless_release, .lock = lockless_lock,
    .flock = lockless_flock,
};

/* Set by the first SIGTERM, SIGINT or SIGHUP: the loop then ends as asked,
 * whatever the read it was waiting in answers. */
static struct fuse *instance;
static volatile sig_atomic_t ended;

static void end(int signal)
{
    ended = 1;
    fuse_exit(instance);
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <backing folder> <mount point>\n", argv[0]);
        return 2;
    }
    backing = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (backing == -1) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], strerror(errno));
        return 1;
    }
    /* The kernel checks permissions from the modes, as on a local disk. */
    char *options[] = {argv[0], "-o", "default_permissions,fsname=lockless,subtype=lockless", NULL};
    struct fuse_args args = FUSE_ARGS_INIT(3, options);
    instance = fuse_new(&args, &operations, sizeof operations, NULL);
    if (!instance || fuse_mount(instance, argv[2]) != 0)
        return 1;
    /* Without SA_RESTART, so that the signal breaks the loop's wait. */
    const struct sigaction action = {.sa_handler = end};
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
    signal(SIGPIPE, SIG_IGN);
    /* One thread, in the foreground: the operations need no locking of
     * their own, and whoever started the program can wait for its end. */
    const int status = fuse_loop(instance);
    fuse_unmount(instance);
    fuse_destroy(instance);
    fuse_opt_free_args(&args);
    return status == 0 || ended ? 0 : 1;
}
