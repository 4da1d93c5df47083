#include "repo/path_variables.h"

#include <gtest/gtest.h>

#include <string>

namespace vornel {
namespace {

TEST(PathVariablesTest, EachElementIsTakenAsItsReaderTakesIt) {
  struct Case {
    std::string start;
    std::string entry;
    std::string made;  // empty: unchanged, and the start not needed
  };
  const Case cases[] = {
      // One path each.
      {"/s", "HOME=.", "HOME=/s/."},
      {"/s", "XDG_CONFIG_HOME=cfg", "XDG_CONFIG_HOME=/s/cfg"},
      {"/s", "GIT_CONFIG_GLOBAL=../g", "GIT_CONFIG_GLOBAL=/s/../g"},
      {"/s", "GIT_CONFIG_SYSTEM=s/sys", "GIT_CONFIG_SYSTEM=/s/s/sys"},
      {"/s", "GIT_EXEC_PATH=.", "GIT_EXEC_PATH=/s/."},
      {"/s", "GIT_TEXTDOMAINDIR=po", "GIT_TEXTDOMAINDIR=/s/po"},
      {"/s", "TMPDIR=t", "TMPDIR=/s/t"},
      {"/s", "TZDIR=z", "TZDIR=/s/z"},
      {"/s", "LD_DEBUG_OUTPUT=d", "LD_DEBUG_OUTPUT=/s/d"},
      {"/s", "LD_PROFILE_OUTPUT=p", "LD_PROFILE_OUTPUT=/s/p"},
      {"/s", "LD_ORIGIN_PATH=o", "LD_ORIGIN_PATH=/s/o"},
      {"/", "HOME=h", "HOME=/h"},
      // A name that holds a separator is one path all the same.
      {"/a:b c", "HOME=h", "HOME=/a:b c/h"},
      {"/s", "HOME=/h", ""},
      // Empty: git takes none or its default, the loader its working
      // directory for the ".PID" it writes.
      {"/s", "HOME=", ""},
      {"/s", "XDG_CONFIG_HOME=", ""},
      {"/s", "GIT_TEXTDOMAINDIR=", ""},
      {"/s", "TMPDIR=", ""},
      {"/s", "LD_DEBUG_OUTPUT=", "LD_DEBUG_OUTPUT=/s/"},
      {"/", "LD_DEBUG_OUTPUT=", "LD_DEBUG_OUTPUT=/"},
      // Search lists: an empty element is the working directory.
      {"/s", "PATH=:/bin::bin:", "PATH=/s:/bin:/s:/s/bin:/s"},
      {"/", "PATH=:x", "PATH=/:/x"},
      {"/s", "PATH=/usr/bin:/bin", ""},
      {"/s", "LD_LIBRARY_PATH=;lib:/usr/lib", "LD_LIBRARY_PATH=/s;/s/lib:/usr/lib"},
      {"/s", "LD_LIBRARY_PATH=", ""},
      // $ORIGIN is the loader's alone, and only as a whole name.
      {"/s", "LD_LIBRARY_PATH=$ORIGIN/x:${ORIGIN}:$ORIGIN", ""},
      {"/s", "LD_LIBRARY_PATH=$ORIGINAL:$ORIGIN_x:$ORIGIN9:$LIB",
       "LD_LIBRARY_PATH=/s/$ORIGINAL:/s/$ORIGIN_x:/s/$ORIGIN9:/s/$LIB"},
      {"/s", "PATH=$ORIGIN/x:${ORIGIN}/y", "PATH=/s/$ORIGIN/x:/s/${ORIGIN}/y"},
      {"/s", "GCONV_PATH=$ORIGIN/g", "GCONV_PATH=/s/$ORIGIN/g"},
      {"/s", "LOCPATH=${ORIGIN}", "LOCPATH=/s/${ORIGIN}"},
      {"/s", "LD_PRELOAD=$ORIGIN/p.so", ""},
      {"/s", "LD_AUDIT=${ORIGIN}/a.so", ""},
      // Lists whose reader passes over an empty element.
      {"/s", "GCONV_PATH=:g::/usr/g", "GCONV_PATH=:/s/g::/usr/g"},
      {"/s", "LOCPATH=l:", "LOCPATH=/s/l:"},
      {"/s", "GCONV_PATH=::", ""},
      // Libraries: a name alone is searched for.
      {"/s", "LD_PRELOAD=libx.so lib/y.so:/z.so  ./w.so",
       "LD_PRELOAD=libx.so /s/lib/y.so:/z.so  /s/./w.so"},
      {"/s", "LD_AUDIT=a.so:au/a.so:", "LD_AUDIT=a.so:/s/au/a.so:"},
      {"/s", "LD_PRELOAD=libx.so", ""},
      // A start that holds a separator of the list cannot be written in
      // it: the element that needs it is left out.
      {"/home/u/backup:2024", "LD_LIBRARY_PATH=:/opt/x/lib", "LD_LIBRARY_PATH=/opt/x/lib"},
      {"/a;b", "LD_LIBRARY_PATH=/l;lib:/m", "LD_LIBRARY_PATH=/l;/m"},
      {"/a:b", "PATH=/bin::bin", "PATH=/bin"},
      {"/a:b", "PATH=/bin:", "PATH=/bin"},
      {"/a:b", "PATH=bin", "PATH=/dev/null"},  // nothing left to search
      {"/tmp/my projects", "LD_PRELOAD=./x.so libz.so", "LD_PRELOAD=libz.so"},
      {"/tmp/my projects", "PATH=:/bin", "PATH=/tmp/my projects:/bin"},  // no space in PATH's
      {"/a:b", "GCONV_PATH=g:/usr/g", "GCONV_PATH=/usr/g"},
      {"/a;b", "PATH=:/bin", "PATH=/a;b:/bin"},
      // Not a path variable.
      {"/s", "LANG=C", ""},
      {"/s", "NOTPATH=x", ""},
      {"/s", "PATHS=x", ""},
      {"/s", "PATH", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " " + c.entry);
    EXPECT_EQ(needsStart(c.entry), !c.made.empty());
    EXPECT_EQ(fromStart(c.entry, c.start).value_or(""), c.made);
  }
}

}  // namespace
}  // namespace vornel
