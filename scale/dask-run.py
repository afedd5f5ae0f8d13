#!/usr/bin/python3
"""Runs a line-wise Strandwise structure over one or many input files on a Dask distributed cluster.

    scale/dask-run.py [options] -o OUTPUT STRUCTURE INPUT [INPUT ...]

The structure must split safely by lines: its reader, cut at line ends, must give for the parts one
after another the bytes it gives for the whole. `strandwise-run --check-linewise` tells; a structure
that does not is refused with the runner's message (naming the item) and status 5.

Each input is cut into byte ranges of about --part-size bytes, each ending after an LF (the last
one at the end of the file). Every range is one task: on a worker, it reads its range of the file
and pipes it through

    strandwise-run --input READER=- --output WRITER=- --quiet STRUCTURE

and hands back the bytes written. The outputs are written in order (the inputs in the order given,
each one's parts in file order) to OUTPUT, - for standard output. READER and WRITER are the items
named by --reader and --writer, by default the first and the last File or Large file item of
`strandwise-run --list`.

With --scheduler tcp://HOST:PORT the tasks go to that cluster (started with `dask-scheduler` and
`dask-worker tcp://HOST:PORT` on its machines). Every worker needs the runner, at the path --runner
gives, and the input files at the same paths as here (a shared file system); the structure is sent
with the tasks. Without --scheduler a local cluster of --workers worker processes, one thread each,
is started for the run and stopped at its end.

Exit status: 0 done; 1 a part failed (its runner's status and standard error are printed) or the
cluster could not be reached; 2 usage error or the structure could not be loaded; 5 the structure
does not split safely by lines.
"""
import argparse
import logging
import os
import shutil
import subprocess
import sys
import tempfile

NOT_LINEWISE = 5


def parse_size(text):
    units = {"": 1, "K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    number, unit = (text[:-1], text[-1].upper()) if text and text[-1].upper() in "KMG" else (text, "")
    if not number.isdigit() or int(number) == 0:
        raise argparse.ArgumentTypeError("needs a size in bytes above 0, with K, M or G, not %r" % text)
    return int(number) * units[unit]


def arguments():
    parser = argparse.ArgumentParser(
        prog="dask-run.py",
        description=__doc__.split("\n\n", 1)[1],
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("structure", metavar="STRUCTURE", help="the .stw file to run")
    parser.add_argument("inputs", metavar="INPUT", nargs="+", help="the files to run it over, in order")
    parser.add_argument("-o", "--output", required=True, metavar="OUTPUT",
                        help="where the parts' outputs go, in order; - for standard output")
    parser.add_argument("--scheduler", metavar="tcp://HOST:PORT",
                        help="the scheduler of the cluster to run on (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=os.cpu_count(), metavar="N",
                        help="worker processes of the local cluster (default: every core, %(default)s)")
    parser.add_argument("--runner", default=os.environ.get("STRANDWISE_RUN", "strandwise-run"),
                        metavar="PATH",
                        help="strandwise-run, here and on the workers (default: $STRANDWISE_RUN or "
                             "strandwise-run on the PATH)")
    parser.add_argument("--reader", metavar="ITEM", help="the item that reads the input (default: found)")
    parser.add_argument("--writer", metavar="ITEM", help="the item that writes the output (default: found)")
    parser.add_argument("--part-size", type=parse_size, default=parse_size("64M"), metavar="BYTES",
                        help="about how many bytes one task runs over, with K, M or G (default: 64M)")
    return parser.parse_args()


def fail(status, message):
    print("dask-run: " + message, file=sys.stderr)
    sys.exit(status)


def find_ends(runner, structure, reader, writer):
    """The reader and writer given, or the first and the last File or Large file item listed."""
    if reader and writer:
        return reader, writer
    listed = subprocess.run([runner, "--quiet", "--list", structure], capture_output=True, text=True)
    if listed.returncode != 0:
        sys.stderr.write(listed.stderr)
        sys.exit(2)
    files = [line.split("\t")[0] for line in listed.stdout.splitlines()
             if line.split("\t")[1:2] in (["file"], ["largefile"])]
    if len(files) < 2:
        fail(2, "%s has no File or Large file items to read and write with; give --reader and --writer"
             % structure)
    return reader or files[0], writer or files[-1]


def check_linewise(runner, structure, reader, writer):
    """Refuses, with the runner's message, a structure that does not split safely by lines or whose
    reader and writer cannot take standard input and output."""
    checked = subprocess.run([runner, "--quiet", "--check-linewise", "--input", reader + "=-",
                              "--output", writer + "=-", structure], capture_output=True, text=True)
    if checked.returncode != 0:
        sys.stderr.write(checked.stderr)
        sys.exit(NOT_LINEWISE if checked.returncode == NOT_LINEWISE else 2)


def cut_at_line_ends(path, part_size):
    """Byte ranges (start, end) covering the file, each ending right after an LF but the last."""
    size = os.path.getsize(path)
    ranges = []
    start = 0
    with open(path, "rb") as f:
        while start < size:
            end = start + part_size
            if end >= size:
                end = size
            else:
                f.seek(end - 1)
                while True:
                    chunk = f.read(65536)
                    if not chunk:
                        end = size
                        break
                    lf = chunk.find(b"\n")
                    if lf >= 0:
                        end += lf
                        break
                    end += len(chunk)
                end = min(end, size)
            ranges.append((start, end))
            start = end
    return ranges


def run_part(runner, structure_text, reader, writer, path, start, end):
    """On a worker: the output of the structure over bytes start to end of path."""
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read(end - start)
    handle, structure = tempfile.mkstemp(suffix=".stw")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as out:
            out.write(structure_text)
        done = subprocess.run([runner, "--input", reader + "=-", "--output", writer + "=-", "--quiet",
                               structure], input=data, capture_output=True)
    finally:
        os.unlink(structure)
    if done.returncode != 0:
        raise RuntimeError("%s bytes %d to %d: strandwise-run exited with status %d: %s"
                           % (path, start, end, done.returncode, done.stderr.decode(errors="replace").strip()))
    return done.stdout


def main():
    args = arguments()
    runner = shutil.which(args.runner) or fail(2, "no runner at %s; give --runner" % args.runner)
    runner = os.path.abspath(runner)
    structure = os.path.abspath(args.structure)
    reader, writer = find_ends(runner, structure, args.reader, args.writer)
    check_linewise(runner, structure, reader, writer)
    with open(structure, encoding="utf-8") as f:
        structure_text = f.read()
    parts = []
    for path in args.inputs:
        if not os.path.isfile(path):
            fail(2, "%s is no regular file" % path)
        path = os.path.abspath(path)
        parts += [(path, start, end) for start, end in cut_at_line_ends(path, args.part_size)]

    try:
        from distributed import Client, LocalCluster
    except ImportError:
        fail(1, "the Python module distributed is missing (Debian: python3-distributed)")
    if args.scheduler:
        cluster = None
        client = Client(args.scheduler, timeout="30s")
    else:
        cluster = LocalCluster(n_workers=max(1, args.workers), threads_per_worker=1, processes=True,
                               dashboard_address=":0", silence_logs=logging.CRITICAL)
        client = Client(cluster)
    out = sys.stdout.buffer if args.output == "-" else open(args.output, "wb")
    try:
        # A window of tasks at once, so that the outputs waiting for their turn stay few.
        window = 2 * max(1, sum(client.nthreads().values()))
        futures = []
        submitted = 0
        for index in range(len(parts)):
            while submitted < len(parts) and submitted < index + window:
                path, start, end = parts[submitted]
                futures.append(client.submit(run_part, runner, structure_text, reader, writer, path, start,
                                             end, pure=False))
                submitted += 1
            try:
                out.write(futures[index].result())
            except RuntimeError as e:
                fail(1, str(e))
            futures[index] = None
    finally:
        if out is not sys.stdout.buffer:
            out.close()
        client.close()
        if cluster:
            cluster.close()


if __name__ == "__main__":
    main()
