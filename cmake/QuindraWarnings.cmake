# The warnings every target of this project compiles with. Included before the layers are
# added, so each of our targets inherits them from its directory; imported libraries (Qt,
# GoogleTest, Boost) come in as system headers and stay quiet. They only warn: the team's
# builds make them errors with -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
add_compile_options(
  -Wall
  -Wextra
  # A local that hides a member or an outer name has been read as the other one.
  -Wshadow
  # Deleting through a base pointer must run the derived destructor.
  -Wnon-virtual-dtor
  # A derived overload hides, rather than overrides, the base's virtual function.
  -Woverloaded-virtual
  # printf-style formats: non-literal formats and security-relevant misuse.
  -Wformat=2
  # A cast that drops const makes a read-only buffer (a secret, a file's bytes) writable.
  -Wcast-qual
  # A case that runs into the next one must say so ([[fallthrough]]).
  -Wimplicit-fallthrough
  # GCC's checks of conditions: an if-else chain testing the same thing twice, && or || on
  # operands where the bitwise operator or a different operand was meant.
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond>
  $<$<CXX_COMPILER_ID:GNU>:-Wlogical-op>
)
# Left out: -Wnull-dereference, whose guesses after inlining point into libstdc++'s stream
# buffers and at vectors the loop before has filled.
