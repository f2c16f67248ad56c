/*
 * Runs a command and turns an exception into a problem text and EXIT_FAILED.
 */
#include "program/CaughtFailure.h"

#include <exception>
#include <new>

#include "program/Commands.h"

int RunCaught(const std::function<int()>& run, std::string& problem) {
    problem.clear();
    try {
        return run();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, whose handler would otherwise take it
        // and give the general text.
        problem = "out of memory";
    } catch (const std::exception& error) {
        problem = std::string("unexpected failure: ") + error.what();
    } catch (...) {
        problem = "unexpected failure";
    }
    return EXIT_FAILED;
}
