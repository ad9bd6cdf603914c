#!/usr/bin/perl
# Orvi's now-playing adapter for Linux: reads the MPRIS players on the session bus and answers
#   nowplaying-adapter.pl <modules folder> stream [--micros] [--debounce=MS]   JSON lines, {"payload": {...}}
#   nowplaying-adapter.pl <modules folder> get [--micros] [--no-artwork]       one JSON object, or null
#   nowplaying-adapter.pl <modules folder> send <0|1>                          0 play, 1 pause
# Exit statuses: 0 done, 2 no player to send to, 3 no session bus or the player refused, 64 usage.

use strict;
use warnings;

BEGIN {
    my $modules = shift @ARGV;
    unless (defined $modules && -d $modules) {
        print STDERR "uso: nowplaying-adapter.pl <pasta dos módulos> stream|get|send ...\n";
        exit 64;
    }
    unshift @INC, $modules;
}

use NowPlayingAdapter::Election;
use NowPlayingAdapter::Payload;

$SIG{PIPE} = 'DEFAULT';
binmode STDOUT;
$| = 1;

my ($mode, @options) = @ARGV;
my %flags = (micros => 0, artwork => 1, debounce => 150);
for my $option (@options) {
    if ($option eq '--micros') { $flags{micros} = 1 }
    elsif ($option eq '--no-artwork') { $flags{artwork} = 0 }
    elsif ($option =~ /\A--debounce=(\d{1,5})\z/) { $flags{debounce} = $1 }
    elsif ($mode eq 'send' && $option =~ /\A[01]\z/ && !defined $flags{command}) { $flags{command} = $option }
    else { usage() }
}
usage() unless defined $mode && ($mode eq 'stream' || $mode eq 'get' || ($mode eq 'send' && defined $flags{command}));

my $mpris = eval { require NowPlayingAdapter::Mpris; NowPlayingAdapter::Mpris->new };
unless ($mpris) {
    my $why = $@ || 'desconhecido';
    $why =~ s/\s+/ /g;
    print STDERR "sem barramento de sessão: $why\n";
    exit 3;
}

exit($mode eq 'stream' ? stream() : $mode eq 'get' ? get() : send_command($flags{command}));

sub usage {
    print STDERR "uso: nowplaying-adapter.pl <pasta dos módulos> stream [--micros] [--debounce=MS] | get [--micros] [--no-artwork] | send <0|1>\n";
    exit 64;
}

sub payload_of {
    my ($name, $player, $artwork) = @_;
    return undef unless $player;
    return NowPlayingAdapter::Payload::payload(
        bus => $name, entry => $player->{entry}, status => $player->{status}, metadata => $player->{metadata},
        rate => $player->{rate}, position => $player->{position}, now => $player->{read_at},
        micros => $flags{micros}, artwork => $artwork);
}

# The players as they are now, once each has answered or timed out, and the one a one-shot run
# acts on.
sub snapshot {
    my %players;
    my $election = NowPlayingAdapter::Election->new;
    my $reactor = $mpris->reactor;
    $mpris->watch(
        on_change  => sub { my ($name, $player) = @_; $player ? ($players{$name} = $player) : delete $players{$name} },
        on_settled => sub { $reactor->shutdown },
    );
    $reactor->run;
    $election->update($_, $players{$_}{status}) for sort keys %players;
    return ($election->elected, \%players);
}

sub get {
    my ($name, $players) = snapshot();
    my $payload = defined $name ? payload_of($name, $players->{$name}, $flags{artwork}) : undef;
    print defined $payload ? NowPlayingAdapter::Payload::encode($payload) : 'null', "\n";
    return 0;
}

sub send_command {
    my ($command) = @_;
    my ($name) = snapshot();
    unless (defined $name) {
        print STDERR "nenhum player MPRIS para comandar\n";
        return 2;
    }
    my $accepted = 0;
    my $reactor = $mpris->reactor;
    $mpris->command($name, $command eq '1' ? 'Pause' : 'Play', sub { $accepted = shift; $reactor->shutdown });
    $reactor->run;
    return 0 if $accepted;
    print STDERR "o player recusou o comando\n";
    return 3;
}

sub stream {
    my %players;
    my $election = NowPlayingAdapter::Election->new;
    my $reactor = $mpris->reactor;
    my $timer;
    my $last = '';

    my $emit = sub {
        my $name = $election->elected;
        my $payload = defined $name ? payload_of($name, $players{$name}, $flags{artwork}) : undef;
        my $line = NowPlayingAdapter::Payload::encode({ payload => $payload // {} });
        return if $line eq $last;
        $last = $line;
        print $line, "\n";
    };
    # The wait starts at the first change not yet printed and is not pushed back by later ones: a
    # player that changes all the time is still printed every debounce interval.
    my $schedule = sub {
        return if defined $timer;
        $timer = $reactor->add_timeout($flags{debounce}, sub {
            $reactor->remove_timeout($timer);
            $timer = undef;
            $emit->();
        });
    };
    $mpris->watch(
        on_change => sub {
            my ($name, $player) = @_;
            if ($player) {
                $players{$name} = $player;
                $election->update($name, $player->{status});
            } else {
                delete $players{$name};
                $election->remove($name);
            }
            $schedule->();
        },
        on_seek => sub {
            my ($name, $player) = @_;
            return unless $players{$name};
            $players{$name} = $player;
            $schedule->();
        },
        # The first line, once every player there at the start answered or timed out.
        on_settled => $emit,
    );
    $mpris->keep_watching;
    $reactor->run;
    return 0;
}
