#include <cstdio>

int main() {
  std::fputs("usage: quorvel-batch [options]\n", stderr);
  return 2;
}
