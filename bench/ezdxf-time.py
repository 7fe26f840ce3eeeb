#!/usr/bin/python3
"""Times python3-ezdxf reading and writing a DXF file, for comparison with
krv_drawing_bench, which writes the file (entities.dxf in its work folder).

    /usr/bin/python3 bench/ezdxf-time.py [FILE.dxf]
"""
import os
import pathlib
import resource
import sys
import tempfile
import time

import ezdxf

default = pathlib.Path(os.environ.get("KRV_BENCH_DIR", pathlib.Path(tempfile.gettempdir()) / "krv-bench"))
path = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default / "entities.dxf"
if not path.is_file():
    sys.exit(f"ezdxf-time: {path}: no such file (run krv_drawing_bench first)")

start = time.perf_counter()
doc = ezdxf.readfile(path)
read_s = time.perf_counter() - start
entities = len(doc.modelspace())

out = path.with_name("entities-ezdxf.dxf")
start = time.perf_counter()
doc.saveas(out)
write_s = time.perf_counter() - start

peak_mb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
print(f"ezdxf {ezdxf.__version__}: {entities} entities from {path}")
print(f"  read : {read_s * 1000:10.1f} ms  {entities / read_s:12.0f} entities/s")
print(f"  write: {write_s * 1000:10.1f} ms  {entities / write_s:12.0f} entities/s")
print(f"  peak memory: {peak_mb:.1f} MB")
