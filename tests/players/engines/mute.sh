#!/bin/bash
# A program that is no UCI engine: it prints a line and waits, never saying uciok.
echo "Welcome to a chess program that speaks no UCI"
exec sleep 100000
