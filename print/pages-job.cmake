# The print job.
target_sources(deklaris_print PRIVATE PrintJob.cpp PrintJob.h)
target_link_libraries(deklaris_print PUBLIC deklaris_barcode deklaris_pack)
