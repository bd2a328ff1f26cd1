# What docs/targets.svg shows: the program's own targets and how they link,
# without Qt, the system's libraries, the tests and the tools, nor the
# libraries that only compile a set of precompiled headers.
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_tests$;_bench$;_demo$;_replay$;_fuzzer$;^test_;^fuzz_;^bench_;startup_probe;sim_converter;draw_resources;widget_probe;drop_target;xdnd_peer;^pch_")
