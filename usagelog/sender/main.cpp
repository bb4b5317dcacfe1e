// ULGLS001: the usage-log sender (see CGLog.h for its command line).
#include "CGLog.h"

#include <syslog.h>

int main(int argc, char** argv)
{
    int result = 0;
    {
        CGLog log;
        result = log.Run(argc, argv);
    }
    ::openlog("ULGLS001", LOG_PID, LOG_USER);
    ::syslog(LOG_INFO, "Return Code = %d", result);
    ::closelog();
    return result;
}
