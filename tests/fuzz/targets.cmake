# One fuzz target a reader of outside data: <name>.cpp, seeds in <name>/corpus
# (inputs that once broke a reader stay there too, named found-...).
set(TM_FUZZ_TARGETS script settings plist config png_probe options)
