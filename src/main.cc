/*
 * Hands the arguments to vornel::run and exits with its result.
 */
#include "run.h"

int main(int argc, char** argv) { return vornel::run(argc, argv); }
